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

    // Makes the reads from here to the next Flush and the writes that Flush
    // makes one transaction: a durable store takes its write lock now, so what
    // is read cannot change underneath before it is written back. The next
    // Flush, or CancelUpdate, ends it. Stores that nothing else can reach
    // have nothing to do.
    virtual void BeginUpdate() {}
    // Ends an update without writing; values already Set stay pending.
    virtual void CancelUpdate() {}
    // Why the store has stopped writing, after a write it could not make even
    // with retries; empty while it works. From then on every Flush fails at
    // once, so the run can stop before anything else is reported as saved.
    virtual std::string Failure() const { return {}; }

protected:
    PreferencesStore() = default;
};

}  // namespace platform
