#pragma once

#include <filesystem>

namespace platform {

// Where the game keeps its preferences unless the command line says otherwise:
// $XDG_DATA_HOME/ironroute/prefs.sqlite3, else ~/.local/share/ironroute/prefs.sqlite3.
// An empty or relative XDG_DATA_HOME counts as unset, and an empty HOME
// likewise; with neither it throws PreferencesError asking for --prefs.
std::filesystem::path DefaultPreferencesPath();

}  // namespace platform
