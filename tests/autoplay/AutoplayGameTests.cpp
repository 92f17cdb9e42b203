/*
 * Runs the real game headless for a fixed number of frames and checks which signals fired and in
 * what order. Play has the game write a trace file, and SignalNames reduces it to a list of names
 * for the tests to search. One test starts on a fresh store, the other fills the preferences file
 * first and passes fresh as false.
 */
#include "autoplay/AutoPlayer.h"

#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"

#include "platform/core/Random.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

std::vector<std::string> SignalNames(const std::filesystem::path& trace) {
    std::vector<std::string> names;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        // Every line must hold the key. The 10 is the length of the searched text, so a match at
        // index 1 puts the name's first character at 11.
        const auto start = line.find("\"signal\":\"") + 10;
        names.push_back(line.substr(start, line.find('"', start) - start));
    }
    return names;
}

// Runs the real game headless with the autoplay player for `frames` frames
// and returns the trace of fired signals.
std::vector<std::string> Play(const testing_support::TempFolder& data, bool fresh, int frames) {
    app::RegisterAllTypes();
    platform::Random::Seed(3);
    app::GameOptions options;
    options.content = ContentPack;
    options.prefs = data / "prefs.sqlite3";
    options.fresh = fresh;
    options.headless = true;
    options.trace = data / "trace.jsonl";
    {
        // This scope ends the player, then the game, before the trace is read back.
        app::GameApp game(options, ContentPack);
        game.Boot();
        Implementations::Autoplay::AutoPlayer player(game.World(), game.Events());
        for (int frame = 0; frame < frames; ++frame) {
            // Steps are a sixtieth of a second, so 240 frames play 4 seconds and 600 play 10.
            game.World().Tick(1.0f / 60);
        }
    }
    return SignalNames(data / "trace.jsonl");
}

TEST(AutoplayGame, OnAFreshStoreItTapsStartOnTheUpgradeScreen) {
    testing_support::TempFolder data;
    const std::vector<std::string> names = Play(data, true, 240);
    const auto loaded = std::find(names.begin(), names.end(), "LoadingLevelSignal");
    ASSERT_NE(loaded, names.end());
    EXPECT_NE(std::find(loaded, names.end(), "LevelStartedSignal"), names.end()) << "start was not tapped";
    EXPECT_EQ(std::count(names.begin(), names.end(), "LevelStartedSignal"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "UpgradeStatSignal"), 0) << "no money on a fresh store";
}

TEST(AutoplayGame, WithMoneyBankedItBuysUpgradesBeforeStarting) {
    testing_support::TempFolder data;
    {
        auto store = platform::SqlitePreferencesStore::Open(data / "prefs.sqlite3");
        for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
                 {"CounterLevel", "2"}, {"CurrentLevel", "2"}, {"MoneyCounter", "400"}}) {
            store->Set(key, value);
        }
        // The store is flushed and its scope closed before Play opens the same file.
        store->Flush();
    }
    const std::vector<std::string> names = Play(data, false, 600);
    const auto started = std::find(names.begin(), names.end(), "LevelStartedSignal");
    ASSERT_NE(started, names.end()) << "start was not tapped";
    const auto bought = std::find(names.begin(), names.end(), "UpgradeStatSignal");
    // With no purchase at all, bought is the end iterator and this fails too.
    EXPECT_LT(bought, started) << "an upgrade is bought before the level starts";
    EXPECT_EQ(std::count(started, names.end(), "UpgradeStatSignal"), 0);
}

}  // namespace
