#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

std::vector<std::string> SignalNames(const std::filesystem::path& trace) {
    std::vector<std::string> names;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find("\"signal\":\"") + 10;
        names.push_back(line.substr(start, line.find('"', start) - start));
    }
    return names;
}

// The player's path through real input: a scripted tap on the upgrade screen's
// start button goes through the event system's hit-testing of the real layout.
TEST(ScriptedPlay, ATapOnStartBeginsTheLevel) {
    app::RegisterAllTypes();
    testing_support::TempFolder data;
    std::ofstream(data / "input.json") << R"({"actions": [{"atMs": 2000, "click": "StartButton"}]})";
    app::GameOptions options;
    options.content = ContentPack;
    options.prefs = data / "prefs.sqlite3";
    options.fresh = true;
    options.headless = true;
    options.input = data / "input.json";
    options.trace = data / "trace.jsonl";
    {
        app::GameApp game(options, ContentPack);
        game.Boot();
        for (int frame = 0; frame < 180; ++frame) {
            game.World().Tick(1.0f / 60);
        }
    }
    const std::vector<std::string> names = SignalNames(data / "trace.jsonl");
    const auto loaded = std::find(names.begin(), names.end(), "LoadingLevelSignal");
    ASSERT_NE(loaded, names.end());
    const auto started = std::find(loaded, names.end(), "LevelStartedSignal");
    ASSERT_NE(started, names.end()) << "the tap did not start the level";
    EXPECT_EQ(std::count(names.begin(), names.end(), "LevelStartedSignal"), 1);
    // The vehicle and its weapons report their state as the level starts, and
    // the route (with no pause on a first play) its own start and its hand-over
    // to the tutorial; the camera then switches to manual aiming.
    const auto camera = std::find(started, names.end(), "CameraChangeSignal");
    ASSERT_NE(camera, names.end()) << "start then switches the camera to manual aiming";
    for (auto between = started + 1; between != camera; ++between) {
        EXPECT_TRUE(*between == "HealthCounterSignal" || *between == "OverheatUISignal" ||
                    *between == "TimerRocketLauncherSignal" || *between == "EnemyUpgradeSignal" ||
                    *between == "AimControllerSignal" || *between == "RocketLauncherActivateSignal" ||
                    *between == "TutorialNextBehaviorSignal")
            << *between << " came between the level start and the camera switch";
    }
}

}  // namespace
