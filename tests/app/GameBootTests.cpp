/*
 * Tests content validation, the boot of the game and the signal trace. Validation runs on the
 * shipped pack, on a tiny scene with two mistakes and on a damaged copy of the pack; the same
 * damaged copy must also stop Boot. The boot test shows that the signals are declared in the
 * frames after Boot, not by Boot itself. The trace test needs no game and drives a bus with a
 * clock set by hand.
 */
#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "app/SignalTrace.h"
#include "app/ValidateCommand.h"

#include "game/SaveManager.h"
#include "game/Signals.h"

#include "platform/content/ContentError.h"
#include "platform/core/Clock.h"
#include "platform/signals/SignalBus.h"

#include "support/ContentFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

class GameBoot : public ::testing::Test {
protected:
    // Runs for derived fixtures as well, so the types are known before BrokenPack prepares its
    // files.
    GameBoot() { app::RegisterAllTypes(); }
    testing_support::TempFolder data;
};

TEST_F(GameBoot, TheContentPackValidatesClean) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(app::RunValidate(ContentPack, out, errors), 0) << errors.str();
    EXPECT_NE(out.str().find("content OK"), std::string::npos);
}

TEST_F(GameBoot, ValidationListsEveryProblemWithItsFileAndPath) {
    testing_support::ContentFolder folder;
    // Two independent mistakes in one file: an unknown type deep inside the first object and an
    // unknown template in the second. Both must be listed, so validation may not stop at the
    // first.
    folder.Add("scene", "scene", "scenes/bad.json",
               R"({"objects": [{"components": [{"type": "GameInstaller", "_baseInstallers": [{"type": "Nope"}]}]},
                               {"template": "missing"}]})");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(app::RunValidate(folder.Root(), out, errors), 1);
    const std::string text = errors.str();
    // The path counts from zero: first object, first component, first entry of _baseInstallers,
    // and then the type key that holds the unknown name.
    EXPECT_NE(text.find("scenes/bad.json: /objects/0/components/0/_baseInstallers/0/type:"), std::string::npos)
        << text;
    EXPECT_NE(text.find("scenes/bad.json: /objects/1/template:"), std::string::npos) << text;
    EXPECT_NE(text.find("2 problems"), std::string::npos) << text;
}

// A copy of the pack with a broken level scene that the first scene never
// reaches, and a sound recipe with a bad sample rate.
class BrokenPack : public GameBoot {
protected:
    BrokenPack() {
        std::filesystem::copy(ContentPack, pack, std::filesystem::copy_options::recursive);
        // The bogus object is put in front of the others, which is why the expected path is
        // /objects/0.
        Replace("scenes/level2.json", "\"objects\": [", "\"objects\": [{\"bogus\": 1}, ");
        Replace("sounds/ui_coin.json", "\"sampleRate\": 22050", "\"sampleRate\": -5");
    }

    // Changes the first occurrence and leaves the rest. It is a separate function because
    // ASSERT_NE returns from a void function and cannot be used in a constructor.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(pack / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        // Fails loudly when the pack no longer contains the expected text; otherwise the file
        // would stay intact and the tests would look for a mistake that was not made.
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
        std::ofstream(pack / file) << text;
    }

    // Initialised before the constructor body copies into it, and built from data, which belongs
    // to the base class and therefore exists already.
    const std::filesystem::path pack = data / "content";
};

TEST_F(BrokenPack, ValidateReportsEveryCataloguedFileSoundRecipesIncluded) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(app::RunValidate(pack, out, errors), 1);
    const std::string text = errors.str();
    EXPECT_NE(text.find("scenes/level2.json: /objects/0"), std::string::npos) << text;
    EXPECT_NE(text.find("sounds/ui_coin.json: /sampleRate: needs a number"), std::string::npos) << text;
}

TEST_F(BrokenPack, TheGameStopsBeforeItStartsWithEveryProblemListed) {
    app::GameOptions options;
    options.content = pack;
    options.prefs = data / "prefs.sqlite3";
    options.headless = true;
    // Built outside the try block: the constructor has to accept the broken pack, and the error
    // must come from Boot.
    app::GameApp game(options, pack);
    try {
        game.Boot();
        FAIL() << "the game booted on a broken pack";
    } catch (const platform::ContentError& error) {
        // An ASSERT, because the lines below index the list. They also fix its order, the scene
        // before the sound.
        ASSERT_EQ(error.Issues().size(), 2u) << error.what();
        EXPECT_EQ(error.Issues()[0].file, "scenes/level2.json");
        EXPECT_EQ(error.Issues()[1].file, "sounds/ui_coin.json");
    }
}

TEST_F(GameBoot, TheFirstSceneInstallsTheGameIntoTheProjectContainer) {
    app::GameOptions options;
    options.content = ContentPack;
    options.prefs = data / "prefs.sqlite3";
    options.fresh = true;
    options.headless = true;
    app::GameApp game(options, ContentPack);
    game.Boot();
    auto& bus = game.Project().Resolve<platform::SignalBus>();
    // Nothing is declared straight after Boot. The frames below let the first scene run its
    // installers, after which the same bus knows the signals.
    EXPECT_FALSE(bus.IsDeclared<Implementations::Game::LevelStartedSignal>());
    for (int frame = 0; frame < 10; ++frame) {
        game.World().Tick(1.0f / 60);
    }
    EXPECT_FALSE(game.BootFailed());
    EXPECT_TRUE(bus.IsDeclared<Implementations::Game::LevelStartedSignal>());
    EXPECT_TRUE(bus.IsDeclared<Implementations::Game::SaveParameterSignal>());
    auto& save = game.Project().Resolve<Implementations::Game::SaveManager>();
    // Reads back 2 where the default would be 0, so the value must have come from the manager.
    save.SaveForceParameter("CurrentLevel", 2);
    EXPECT_EQ(save.GetParameter("CurrentLevel", 0), 2);
}

TEST_F(GameBoot, TheTraceWritesOneLinePerFiredSignalWithItsFields) {
    // A clock set by hand makes the output exact: frame 12 is copied, and 0.2 seconds become 200
    // in timeMs.
    platform::Clock clock;
    clock.frameCount = 12;
    clock.time = 0.2;
    const auto file = data / "trace.jsonl";
    {
        // The block ends the trace before the file is read, so its lines are written out by then.
        // The bus is declared after the trace and destroyed before it, so the observer pointer
        // stays valid for the life of the bus.
        app::SignalTrace trace(file, clock);
        platform::SignalBus bus;
        bus.SetObserver(&trace);
        bus.Declare<Implementations::Game::LoadingLevelSignal>();
        bus.Declare<Implementations::Game::AimShotSignal>();
        bus.Fire(Implementations::Game::LoadingLevelSignal{true});
        // An enum field is written by its name, and the default position as three zeros.
        bus.Fire(Implementations::Game::AimShotSignal{Implementations::Game::AimShotSignal::ShootResult::Kill, {}});
    }
    std::ifstream in(file);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"frame":12,"timeMs":200,"signal":"LoadingLevelSignal","fields":{"isCompleted":true}})");
    EXPECT_EQ(second,
              R"({"frame":12,"timeMs":200,"signal":"AimShotSignal","fields":{"State":"Kill","Position":[0.0,0.0,0.0]}})");
}

}  // namespace
