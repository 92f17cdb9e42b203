#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "camera/CameraController.h"
#include "controls/JoystickOverride.h"
#include "game/Signals.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/prefs/SqlitePreferencesStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

std::vector<std::string> TraceLines(const std::filesystem::path& trace) {
    std::vector<std::string> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

platform::GameObject* Find(platform::World& world, std::string_view name) {
    for (const auto& scene : world.Scenes()) {
        if (platform::GameObject* found = scene->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

// The first object named `name` under `object` (itself included).
platform::GameObject* FindBelow(platform::GameObject& object, std::string_view name) {
    if (object.Name() == name) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (platform::GameObject* found = FindBelow(object.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

float Heading(const platform::Transform& transform) {
    const platform::Vector3 f = transform.Forward();
    return static_cast<float>(std::atan2(f.x, f.z) * 180.0 / 3.14159265358979);
}

// The whole game, headless, played by a script: start the level, then drag
// the aim joystick to the right. The route is not part of this run, so the
// test sends its two signals at route start itself (aim reticle on, rocket
// mode off, which hands the rig the gun pivot). It plays level 2: level 1's
// tutorial holds the turret on the first drive.
TEST(AimPlay, AScriptedDragOnTheAimJoystickTurnsTheTurret) {
    app::RegisterAllTypes();
    testing_support::TempFolder data;
    std::ofstream(data / "input.json") << R"({"actions": [
        {"atMs": 2000, "click": "StartButton"},
        {"atMs": 3000, "drag": {"from": [300, 500], "to": [600, 500], "frames": 30}},
        {"atMs": 4000, "release": true}]})";
    {
        auto store = platform::SqlitePreferencesStore::Open(data / "prefs.sqlite3");
        store->Set("CounterLevel", "2");
        store->Set("CurrentLevel", "2");
        store->Flush();
    }
    app::GameOptions options;
    options.content = ContentPack;
    options.prefs = data / "prefs.sqlite3";
    options.headless = true;
    options.input = data / "input.json";
    options.trace = data / "trace.jsonl";
    float headingBefore = 0.0f;
    float headingAfter = 0.0f;
    bool pressedDuringDrag = false;
    {
        app::GameApp game(options, ContentPack);
        game.Boot();
        const auto tick = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                game.World().Tick(1.0f / 60);
            }
        };
        tick(156);  // 2.6 s: the level is loaded and started
        // The player's turret: the level's armed cars have turrets of their own.
        platform::GameObject* vehicle = Find(game.World(), "Player Vehicle");
        ASSERT_NE(vehicle, nullptr);
        platform::GameObject* turret = FindBelow(*vehicle, "Turret");
        ASSERT_NE(turret, nullptr);
        auto& bus = game.Project().Resolve<platform::SignalBus>();
        bus.Fire(Implementations::Game::AimControllerSignal{true});
        bus.Fire(Implementations::Game::RocketLauncherActivateSignal{false});
        headingBefore = Heading(turret->GetTransform());
        tick(40);  // into the drag
        pressedDuringDrag = Implementations::UI::JoystickOverride::Pressed;
        tick(50);  // past the release
        headingAfter = Heading(turret->GetTransform());
        EXPECT_FALSE(Implementations::UI::JoystickOverride::Pressed);
    }
    EXPECT_TRUE(pressedDuringDrag);
    EXPECT_GT(headingAfter - headingBefore, 5.0f) << "dragging right turns the turret right";

    const std::vector<std::string> lines = TraceLines(data / "trace.jsonl");
    const auto loaded = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\"LoadingLevelSignal\"") != std::string::npos &&
               line.find("\"isCompleted\":true") != std::string::npos;
    });
    ASSERT_NE(loaded, lines.end());
    const auto rotate = std::find_if(loaded, lines.end(), [](const std::string& line) {
        return line.find("\"CameraChangeSignal\"") != std::string::npos &&
               line.find("\"nameBeh\":\"rotate\"") != std::string::npos;
    });
    ASSERT_NE(rotate, lines.end()) << "the start button switches the camera to manual aiming";
    const auto aim = std::find_if(rotate, lines.end(), [](const std::string& line) {
        return line.find("\"AimControllerSignal\"") != std::string::npos &&
               line.find("\"isEnable\":true") != std::string::npos;
    });
    EXPECT_NE(aim, lines.end());
}

}  // namespace
