#include "platform/prefs/DefaultPreferencesPath.h"

#include <cstdlib>
#include <optional>

namespace platform {
namespace {

std::optional<std::filesystem::path> EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path DefaultPreferencesPath() {
    const std::filesystem::path inDataFolder = std::filesystem::path("ironroute") / "prefs.sqlite3";
    // The base-directory convention says a relative XDG_DATA_HOME is invalid and
    // must be ignored; otherwise the store would move with the working folder.
    if (const auto dataHome = EnvironmentPath("XDG_DATA_HOME");
        dataHome && dataHome->is_absolute()) {
        return *dataHome / inDataFolder;
    }
    if (const auto home = EnvironmentPath("HOME")) {
        return *home / ".local" / "share" / inDataFolder;
    }
    return inDataFolder;
}

}  // namespace platform
