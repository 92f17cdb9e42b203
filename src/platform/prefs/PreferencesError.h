#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A preferences store that cannot be opened, read or written. The message names
// the file and the database's own error, so it can go to the player as it is.
class PreferencesError : public std::runtime_error {
public:
    explicit PreferencesError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
