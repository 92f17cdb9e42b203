#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// `ironroute prefs`: writes every key of the store at `file` with its text as
// one JSON object, keys in order, and returns 0. A store that cannot be
// opened throws PreferencesError.
int PrintPreferences(const std::filesystem::path& file, std::ostream& out);

}  // namespace app
