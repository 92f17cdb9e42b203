/*
 * Tests the preferences printout and the start of the game under unusual options: a fresh start, a
 * broken input script and no display. Each test works in its own temporary folder, and those that
 * build a GameApp register the content types first. The display tests change environment variables
 * of the whole process, so each sets or clears the ones it depends on.
 */
#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "app/PrefsCommand.h"

#include "platform/prefs/SqlitePreferencesStore.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

TEST(AppCommands, PrefsPrintsTheStoreAsOneJsonObject) {
    testing_support::TempFolder folder;
    {
        // The inner block closes this store before PrintPreferences opens the same file.
        auto store = platform::SqlitePreferencesStore::Open(folder / "prefs.sqlite3");
        store->Set("LevelCount", "3");
        store->Set("CurrentLevel", "1");
        store->Set("quote\"key", "a \"b\"");
        store->Flush();
    }
    std::ostringstream out;
    EXPECT_EQ(app::PrintPreferences(folder / "prefs.sqlite3", out), 0);
    // The keys come out sorted, not in the order they were set: CurrentLevel was stored second and
    // is printed first. The quotes in the last key and its value must come out escaped, or the
    // output would not be valid JSON.
    EXPECT_EQ(out.str(), "{\n  \"CurrentLevel\": \"1\",\n  \"LevelCount\": \"3\",\n  \"quote\\\"key\": \"a \\\"b\\\"\"\n}\n");
}

TEST(AppCommands, FreshStartsAnEmptyStoreAndAnEmptyAnalyticsLog) {
    app::RegisterAllTypes();
    testing_support::TempFolder folder;
    {
        auto store = platform::SqlitePreferencesStore::Open(folder / "prefs.sqlite3");
        store->Set("MoneyCounter", "500");
        store->Flush();
    }
    // Leaves traces of an earlier play: a stored value above, a log line here and, next, an
    // unrelated file that a fresh start must not delete.
    std::ofstream(folder / "analytics.jsonl") << "{\"event\": \"from an earlier play\"}\n";
    std::ofstream(folder / "notes.txt") << "kept";
    app::GameOptions options;
    options.content = IRONROUTE_SOURCE_CONTENT_DIR;
    options.prefs = folder / "prefs.sqlite3";
    options.headless = true;
    options.fresh = true;
    {
        app::GameApp game(options, IRONROUTE_SOURCE_CONTENT_DIR);
        // Asked of the game's own store while the game is alive; the log is read after the block,
        // once the game has been destroyed.
        EXPECT_FALSE(game.Project().Resolve<platform::PreferencesStore>().Has("MoneyCounter"));
    }
    std::ifstream log(folder / "analytics.jsonl");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Looks for the old line alone, since the new game may have written events of its own by now.
    EXPECT_EQ(text.find("earlier play"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
}

TEST(AppCommands, ABadInputScriptStopsTheGameBeforeItStarts) {
    app::RegisterAllTypes();
    testing_support::TempFolder folder;
    // The move has one number, and the action is the first in the list, hence the path
    // /actions/0/move in the expected message.
    std::ofstream(folder / "input.json") << R"({"actions": [{"atMs": 10, "move": [1]}]})";
    app::GameOptions options;
    options.content = IRONROUTE_SOURCE_CONTENT_DIR;
    options.prefs = folder / "prefs.sqlite3";
    options.headless = true;
    options.input = folder / "input.json";
    try {
        app::GameApp game(options, IRONROUTE_SOURCE_CONTENT_DIR);
        // FAIL returns from the test and, by default, does not throw, so the handler below does
        // not catch it.
        FAIL() << "the game started with a broken input script";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("/actions/0/move"), std::string::npos) << error.what();
    }
}

TEST(AppCommands, WithoutADisplayTheGameRunsHeadlessAndSaysSo) {
    app::RegisterAllTypes();
    // SDL's dummy video driver has no OpenGL, so no window can open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::TempFolder folder;
    app::GameOptions options;
    options.content = IRONROUTE_SOURCE_CONTENT_DIR;
    options.prefs = folder / "prefs.sqlite3";
    // The capture must exist before the game, because the message is expected from the
    // constructor. options.headless stays false here, so the fallback is the game's own choice.
    testing_support::LogCapture log;
    app::GameApp game(options, IRONROUTE_SOURCE_CONTENT_DIR);
    EXPECT_EQ(game.Window(), nullptr);
    EXPECT_TRUE(log.Contains("running headless"));
    // Booting and running one frame shows that the fallback yields a working game and not just a
    // constructed one.
    game.Boot();
    game.World().Tick(1.0f / 60);
    EXPECT_FALSE(game.BootFailed());
}

// No display variables at all: SDL is not even asked, so its video probes
// (and their messages) never run, and no invisible window paces the game.
TEST(AppCommands, WithNoDisplayVariablesTheGameRunsHeadlessAndSaysWhy) {
    app::RegisterAllTypes();
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // The test above sets this variable for the whole process; left in place, it would still name
    // a driver when both tests run in one process.
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::TempFolder folder;
    app::GameOptions options;
    options.content = IRONROUTE_SOURCE_CONTENT_DIR;
    options.prefs = folder / "prefs.sqlite3";
    testing_support::LogCapture log;
    app::GameApp game(options, IRONROUTE_SOURCE_CONTENT_DIR);
    EXPECT_EQ(game.Window(), nullptr);
    EXPECT_TRUE(log.Contains("neither DISPLAY nor WAYLAND_DISPLAY is set")) << "said why";
    EXPECT_TRUE(log.Contains("running headless"));
}

}  // namespace
