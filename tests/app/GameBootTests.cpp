#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "app/ValidateCommand.h"

#include "game/SaveManager.h"
#include "game/Signals.h"

#include "support/ContentFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

class GameBoot : public ::testing::Test {
protected:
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
    folder.Add("scene", "scene", "scenes/bad.json",
               R"({"objects": [{"components": [{"type": "GameInstaller", "_baseInstallers": [{"type": "Nope"}]}]},
                               {"template": "missing"}]})");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(app::RunValidate(folder.Root(), out, errors), 1);
    const std::string text = errors.str();
    EXPECT_NE(text.find("scenes/bad.json: /objects/0/components/0/_baseInstallers/0/type:"), std::string::npos)
        << text;
    EXPECT_NE(text.find("scenes/bad.json: /objects/1/template:"), std::string::npos) << text;
    EXPECT_NE(text.find("2 problems"), std::string::npos) << text;
}

TEST_F(GameBoot, TheFirstSceneInstallsTheGameIntoTheProjectContainer) {
    app::GameOptions options;
    options.content = ContentPack;
    options.prefs = data / "prefs.sqlite3";
    options.fresh = true;
    app::GameApp game(options, ContentPack);
    game.Boot();
    auto& bus = game.Project().Resolve<platform::SignalBus>();
    EXPECT_FALSE(bus.IsDeclared<Implementations::Game::LevelStartedSignal>());
    for (int frame = 0; frame < 10; ++frame) {
        game.World().Tick(1.0f / 60);
    }
    EXPECT_FALSE(game.BootFailed());
    EXPECT_TRUE(bus.IsDeclared<Implementations::Game::LevelStartedSignal>());
    EXPECT_TRUE(bus.IsDeclared<Implementations::Game::SaveParameterSignal>());
    auto& save = game.Project().Resolve<Implementations::Game::SaveManager>();
    save.SaveForceParameter("CurrentLevel", 2);
    EXPECT_EQ(save.GetParameter("CurrentLevel", 0), 2);
}

}  // namespace
