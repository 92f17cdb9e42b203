#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Text values by key that outlive the run: the game keeps all of its progress
// here. Keys and values are arbitrary byte strings, stored verbatim. A store
// belongs to the main thread; it is not safe to share between threads.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The value stored under key, or defaultValue when the key is absent.
    virtual std::string Get(std::string_view key, std::string_view defaultValue) const = 0;
    // Visible to Get at once; durable only after the next Flush.
    virtual void Set(std::string_view key, std::string_view value) = 0;
    // Makes every Set so far durable before it returns.
    virtual void Flush() = 0;
    // Every key with its value, sorted by key (byte order).
    virtual std::vector<std::pair<std::string, std::string>> All() const = 0;
    virtual bool Has(std::string_view key) const = 0;

protected:
    PreferencesStore() = default;
};

}  // namespace platform
