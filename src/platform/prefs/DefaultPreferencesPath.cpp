#include "platform/prefs/DefaultPreferencesPath.h"

#include "platform/prefs/PreferencesError.h"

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
    // Without either, the only place left would be the working folder, and a
    // store that moves with it loses the player's progress from run to run.
    throw PreferencesError(
        "No place for the preferences store: neither HOME nor XDG_DATA_HOME (an absolute folder) is set. "
        "Give the store's file with --prefs FILE.");
}

}  // namespace platform
