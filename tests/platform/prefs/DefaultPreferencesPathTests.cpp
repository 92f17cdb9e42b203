/*
 * Checks how DefaultPreferencesPath chooses the file from XDG_DATA_HOME and HOME, using the real
 * process environment. ScopedEnvironment sets both variables for one pass of the loop and puts the
 * old values back at its end, so no case leaks into the next.
 */
#include "platform/prefs/DefaultPreferencesPath.h"

#include "platform/prefs/PreferencesError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : _name(name) {
        // The old text is copied before anything is changed, since a later setenv may invalidate
        // the pointer from getenv. A variable that was not set leaves _previous empty, and the
        // destructor then unsets it again.
        if (const char* old = std::getenv(name)) {
            _previous = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(_previous); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // An empty optional removes the variable, while an empty string sets it to no text; the cases
    // below need both.
    void Apply(const std::optional<std::string>& value) const {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

    // Only the pointer is kept, so the name must outlive the object, as the string literals used
    // here do.
    const char* _name;
    std::optional<std::string> _previous;
};

TEST(DefaultPreferencesPath, FollowsDataHomeThenHomeAndRefusesWithNeither) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // An absolute data home wins. An unset, empty or relative one falls back to .local/share under
    // HOME. An empty expected path marks the cases that must throw.
    const std::vector<Case> cases{
        {"/data", "/home/ana", "/data/ironroute/prefs.sqlite3"},
        {std::nullopt, "/home/ana", "/home/ana/.local/share/ironroute/prefs.sqlite3"},
        {"", "/home/ana", "/home/ana/.local/share/ironroute/prefs.sqlite3"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/ironroute/prefs.sqlite3"},
        {"/data", std::nullopt, "/data/ironroute/prefs.sqlite3"},
        {std::nullopt, std::nullopt, ""},  // nowhere: refused
        {"", "", ""},
        {"relative/data", std::nullopt, ""},
    };
    for (const Case& test : cases) {
        const ScopedEnvironment dataHome("XDG_DATA_HOME", test.dataHome);
        const ScopedEnvironment home("HOME", test.home);
        const std::string where = "XDG_DATA_HOME=" + test.dataHome.value_or("<unset>") +
                                  " HOME=" + test.home.value_or("<unset>");
        if (test.expected.empty()) {
            EXPECT_THROW(platform::DefaultPreferencesPath(), platform::PreferencesError) << where;
        } else {
            EXPECT_EQ(platform::DefaultPreferencesPath(), test.expected) << where;
        }
    }
}

}  // namespace
