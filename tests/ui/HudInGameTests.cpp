#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

platform::GameObject* FindInWorld(platform::World& world, const char* name) {
    for (const auto& scene : world.Scenes()) {
        if (platform::GameObject* found = scene->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

// The real game on a fresh store: the first level plays in first-level mode,
// which the upgrade screen announces while it is injected. The display sits
// before it in the level's canvas, so its rocket button has heard it.
TEST(HudInGame, FirstLevelShowsItsMarksAndNoRocketButton) {
    app::RegisterAllTypes();
    testing_support::TempFolder data;
    app::GameOptions options;
    options.content = IRONROUTE_SOURCE_CONTENT_DIR;
    options.prefs = data.Path() / "prefs.sqlite3";
    options.headless = true;
    app::GameApp game(options, IRONROUTE_SOURCE_CONTENT_DIR);
    game.Boot();
    for (int frame = 0; frame < 600 && FindInWorld(game.World(), "Level HUD") == nullptr; ++frame) {
        game.World().Tick(1.0f / 60);
    }
    game.World().Tick(1.0f / 60);
    game.World().Tick(1.0f / 60);
    platform::GameObject* display = FindInWorld(game.World(), "Level HUD");
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->ActiveInHierarchy());
    EXPECT_FALSE(FindInWorld(game.World(), "Rocket")->ActiveSelf());
    EXPECT_TRUE(FindInWorld(game.World(), "Level 1 Marks")->ActiveSelf());
    EXPECT_FALSE(FindInWorld(game.World(), "Level 2 Marks")->ActiveSelf());
}

}  // namespace
