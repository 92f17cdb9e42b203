/*
 * Reads a preferences store and prints it as indented JSON.
 */
#include "app/PrefsCommand.h"

#include "platform/content/ContentJson.h"
#include "platform/prefs/SqlitePreferencesStore.h"

#include <ostream>

namespace app {

int PrintPreferences(const std::filesystem::path& file, std::ostream& out) {
    const auto store = platform::SqlitePreferencesStore::OpenReadOnly(file);
    platform::Json values = platform::Json::object();
    for (const auto& [key, value] : store->All()) {
        values[key] = value;
    }
    // Written only after the whole store was read, so a throw while reading leaves `out`
    // untouched.
    out << values.dump(2) << '\n';
    return 0;
}

}  // namespace app
