#pragma once

#include "platform/prefs/PreferencesStore.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A store that lives only as long as the object: tests and the headless runner
// use it where nothing has to survive the run. Flush has nothing to do.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    MemoryPreferencesStore() = default;

    std::string Get(std::string_view key, std::string_view defaultValue) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Flush() override {}
    std::vector<std::pair<std::string, std::string>> All() const override;
    bool Has(std::string_view key) const override;

private:
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace platform
