#pragma once

#include <stdexcept>

namespace platform {

// A wiring mistake found while resolving or injecting: a type nobody bound, a
// type bound twice where one was asked for, or collaborators that need each
// other. The message names the types and the chain being resolved; these are
// bugs in the installers or in a Construct signature, never conditions of play.
class InjectionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace platform
