#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// `ironroute prefs`: writes every key of the store at `file` with its text as
// one JSON object, keys in order, and returns 0. It only looks: the store is
// opened for reading, nothing is created and a damaged file stays where it is.
// A missing, damaged or unreadable store throws PreferencesError.
int PrintPreferences(const std::filesystem::path& file, std::ostream& out);

}  // namespace app
