/*
 * Keeps values in one ordered map that Set writes and Get, Has and All read directly.
 */
#include "platform/prefs/MemoryPreferencesStore.h"

namespace platform {

std::string MemoryPreferencesStore::Get(std::string_view key, std::string_view defaultValue) const {
    const auto found = _values.find(key);
    // A key stored with empty text returns that, not the default.
    return found != _values.end() ? found->second : std::string(defaultValue);
}

void MemoryPreferencesStore::Set(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
}

std::vector<std::pair<std::string, std::string>> MemoryPreferencesStore::All() const {
    // The map iterates in byte order of its keys, so no sort is needed.
    return {_values.begin(), _values.end()};
}

bool MemoryPreferencesStore::Has(std::string_view key) const {
    return _values.find(key) != _values.end();
}

}  // namespace platform
