#include "app/PrefsCommand.h"

#include "platform/prefs/SqlitePreferencesStore.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace app {

int PrintPreferences(const std::filesystem::path& file, std::ostream& out) {
    const auto store = platform::SqlitePreferencesStore::Open(file);
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : store->All()) {
        values[key] = value;
    }
    out << values.dump(2) << '\n';
    return 0;
}

}  // namespace app
