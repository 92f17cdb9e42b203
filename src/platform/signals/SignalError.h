#pragma once

#include <stdexcept>

namespace platform {

// A misuse of the signal bus: an undeclared signal, a handler subscribed twice,
// or fires nested so deep that they are almost certainly a loop. These are bugs
// in the calling code, never conditions of play.
class SignalError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace platform
