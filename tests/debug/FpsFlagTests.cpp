/*
 * Boots the whole game headless, once with the frame-rate option and once without, and checks the
 * label in the first level. RunToTheFirstLevel ticks the world until some scene contains the
 * label, then lets the reading settle.
 */
#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The frame-rate label of the level being played, once its scene is up.
platform::GameObject* FindFpsLabel(platform::World& world) {
    for (const auto& scene : world.Scenes()) {
        if (platform::GameObject* label = scene->Find("FPS")) {
            return label;
        }
    }
    return nullptr;
}

platform::GameObject* RunToTheFirstLevel(app::GameApp& game) {
    // Gives up after 600 frames, ten simulated seconds, so a level that never loads ends in a null
    // label and not in an endless loop.
    for (int frame = 0; frame < 600 && FindFpsLabel(game.World()) == nullptr; ++frame) {
        game.World().Tick(1.0f / 60);
    }
    for (int frame = 0; frame < 90; ++frame) {
        game.World().Tick(1.0f / 60);
    }
    // Looked up again because the scenes may have changed during the extra 90 frames.
    return FindFpsLabel(game.World());
}

TEST(FpsFlag, ShowsTheOverlayInTheGameFromTheStartOnlyWhenGiven) {
    app::RegisterAllTypes();
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        testing_support::TempFolder data;
        app::GameOptions options;
        options.content = IRONROUTE_SOURCE_CONTENT_DIR;
        // The preferences live in this pass's own temporary folder, so neither pass sees what the
        // other saved.
        options.prefs = data.Path() / "prefs.sqlite3";
        options.headless = true;
        options.showFps = flag;
        app::GameApp game(options, IRONROUTE_SOURCE_CONTENT_DIR);
        game.Boot();
        platform::GameObject* label = RunToTheFirstLevel(game);
        // The label has to exist in both passes; the flag decides whether it is active.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->ActiveInHierarchy(), flag);
        if (flag) {
            // 1 / (1/60 s) in single precision falls just below 60.
            const std::string& text = label->GetComponent<platform::Text>()->GetText();
            EXPECT_TRUE(text == "fps: 59" || text == "fps: 60") << text;
        }
    }
}

}  // namespace
