/*
 * Runs one set of tests against the in-memory and the SQLite store through their common
 * PreferencesStore interface. Each Backend supplies a function that opens a store, and the fixture
 * calls it with a temporary folder of its own, so each test starts empty. Set must be visible at
 * once, whether or not Flush has written it out yet.
 */
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/prefs/SqlitePreferencesStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The behaviour every backend shares, run against each of them.
namespace {

using platform::PreferencesStore;
using Entries = std::vector<std::pair<std::string, std::string>>;

struct Backend {
    std::string name;
    std::function<std::unique_ptr<PreferencesStore>(const testing_support::TempFolder&)> open;
};

class PreferencesStoreContract : public testing::TestWithParam<Backend> {
protected:
    // Must stay above _store: members are built in order and destroyed in reverse, so the folder
    // exists before a store opens a file in it and is removed only after that store is gone.
    testing_support::TempFolder _folder;
    std::unique_ptr<PreferencesStore> _store = GetParam().open(_folder);
};

TEST_P(PreferencesStoreContract, AbsentKeyGivesTheDefault) {
    EXPECT_EQ(_store->Get("CurrentLevel", "7"), "7");
    EXPECT_EQ(_store->Get("CurrentLevel", ""), "");
    // The two reads above must not have stored their defaults.
    EXPECT_FALSE(_store->Has("CurrentLevel"));
    EXPECT_TRUE(_store->All().empty());
}

TEST_P(PreferencesStoreContract, SetIsVisibleBeforeAndAfterFlushAndOverwrites) {
    _store->Set("MoneyCounter", "120");
    EXPECT_EQ(_store->Get("MoneyCounter", "0"), "120");
    EXPECT_TRUE(_store->Has("MoneyCounter"));
    _store->Flush();
    EXPECT_EQ(_store->Get("MoneyCounter", "0"), "120");

    _store->Set("MoneyCounter", "80");
    _store->Flush();
    _store->Flush();  // nothing pending: harmless
    EXPECT_EQ(_store->Get("MoneyCounter", "0"), "80");
    EXPECT_EQ(_store->All(), (Entries{{"MoneyCounter", "80"}}));
}

TEST_P(PreferencesStoreContract, AllIsSortedByKeyAndIncludesPendingValues) {
    _store->Set("hp", "300");
    _store->Set("damage", "25");
    _store->Flush();
    // From here on values stay pending, so All has to merge them with the flushed ones and list
    // "hp" once. Order is by unsigned byte: "Zone" comes before "damage", and signed chars would
    // wrongly put this key first.
    _store->Set("\xC3\xA9t\xC3\xA9", "summer");  // bytes above 0x7F sort after ASCII
    _store->Set("Zone", "1");
    _store->Set("hp", "350");  // pending value wins over the stored one

    EXPECT_EQ(
        _store->All(),
        (Entries{{"Zone", "1"}, {"damage", "25"}, {"hp", "350"}, {"\xC3\xA9t\xC3\xA9", "summer"}}));
}

TEST_P(PreferencesStoreContract, KeysAndValuesAreStoredVerbatim) {
    using namespace std::string_literals;
    // Quotes, SQL fragments and wildcards must be treated as plain text. The s suffix keeps the
    // bytes after a NUL, where an ordinary literal would be cut short on conversion.
    const Entries texts{
        {"it's", "say \"hi\""},
        {"a;b", "x'); DROP TABLE preferences; --"},
        {"' OR '1'='1", "%_*?[]\\"},
        {"\xE6\xB0\xB4 \xF0\x9F\x9A\x82", "\xD0\xB4\xD0\xB0 \xE2\x82\xAC"},
        {"", "empty key"},
        {"empty value", ""},
        {"nul\0inside"s, "line\nbreak\0end"s},
    };
    for (const auto& [key, value] : texts) {
        _store->Set(key, value);
    }
    _store->Flush();

    for (const auto& [key, value] : texts) {
        // Has matters for the key with an empty value: it is present, and Get must return the
        // empty text instead of the default.
        EXPECT_TRUE(_store->Has(key)) << key;
        EXPECT_EQ(_store->Get(key, "default"), value) << key;
    }
    EXPECT_EQ(_store->All().size(), texts.size());
    EXPECT_FALSE(_store->Has("nul"));  // the text after the NUL is part of the key
}

// A backend added to this list has to pass all the tests above. Its name becomes part of the test
// name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, PreferencesStoreContract,
    testing::Values(
        Backend{"Memory",
                [](const testing_support::TempFolder&) -> std::unique_ptr<PreferencesStore> {
                    // This store needs no file, so the folder goes unused.
                    return std::make_unique<platform::MemoryPreferencesStore>();
                }},
        Backend{"Sqlite",
                [](const testing_support::TempFolder& folder) -> std::unique_ptr<PreferencesStore> {
                    return platform::SqlitePreferencesStore::Open(folder / "prefs.sqlite3");
                }}),
    [](const testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace
