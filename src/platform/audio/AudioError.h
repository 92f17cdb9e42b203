#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A sound file or recipe that cannot be read, a clip built from impossible
// data, or a sound device that cannot be opened. The message names the file
// (or the call) and what is wrong with it.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
