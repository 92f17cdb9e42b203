#pragma once

#include <filesystem>

namespace platform {

// Where the game keeps its preferences unless the command line says otherwise:
// $XDG_DATA_HOME/ironroute/prefs.sqlite3, else ~/.local/share/ironroute/prefs.sqlite3,
// else ironroute/prefs.sqlite3 relative to the working folder. An empty or
// relative XDG_DATA_HOME counts as unset, and an empty HOME likewise.
std::filesystem::path DefaultPreferencesPath();

}  // namespace platform
