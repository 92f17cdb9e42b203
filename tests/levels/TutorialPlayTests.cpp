#include "autoplay/AutoPlayer.h"

#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

struct Fired {
    std::uint64_t frame;
    std::string signal;
    Json fields;
};

struct Played {
    std::vector<Fired> trace;
    std::vector<std::uint64_t> dimmedFrames;  // frames that ran at a quarter speed
};

// Level 1 on a fresh store, played by the autoplay player to its result.
Played PlayLevelOne(const testing_support::TempFolder& data) {
    app::RegisterAllTypes();
    platform::Random::Seed(1);
    app::GameOptions options;
    options.content = ContentPack;
    options.prefs = data / "prefs.sqlite3";
    options.fresh = true;
    options.headless = true;
    options.trace = data / "trace.jsonl";
    Played run;
    {
        app::GameApp game(options, ContentPack);
        game.Boot();
        Implementations::Autoplay::AutoPlayer player(game.World(), game.Events());
        for (int frame = 0; frame < 12000; ++frame) {
            game.World().Tick(1.0f / 60);
            if (platform::Time::TimeScale() < 1.0f) {
                run.dimmedFrames.push_back(game.World().GetClock().frameCount);
            }
            if (game.World().GetClock().frameCount % 120 == 0) {
                std::ifstream probe(data / "trace.jsonl");
                if (std::string text((std::istreambuf_iterator<char>(probe)), {});
                    text.find("GameplayResultSignal") != std::string::npos) {
                    break;
                }
            }
        }
    }
    std::ifstream in(data / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const Json entry = Json::parse(line);
        run.trace.push_back({entry["frame"], entry["signal"], entry["fields"]});
    }
    return run;
}

// The first signal after `from` that matches; the trace's end when none does.
std::vector<Fired>::const_iterator Next(const std::vector<Fired>& trace, std::vector<Fired>::const_iterator from,
                                        const std::string& signal,
                                        const std::function<bool(const Json&)>& match = [](const Json&) { return true; }) {
    return std::find_if(from, trace.end(), [&](const Fired& f) { return f.signal == signal && match(f.fields); });
}

std::function<bool(const Json&)> Fight(int spot, bool end) {
    return [=](const Json& f) { return f["spotNumber"] == spot && f["endFight"] == end; };
}

TEST(TutorialPlay, LevelOneOnAFreshStoreTeachesAimFireHeatAndTheRocketAndIsWon) {
    testing_support::TempFolder data;
    const Played run = PlayLevelOne(data);
    const std::vector<Fired>& t = run.trace;

    // The tutorial comes up with the level: a fresh store reads level count 0.
    const auto activated = Next(t, t.begin(), "TutorialActivateSignal");
    ASSERT_NE(activated, t.end());
    EXPECT_EQ(activated->fields["levelNumber"], 0);
    const auto started = Next(t, activated, "LevelStartedSignal");
    ASSERT_NE(started, t.end());

    // The route's start hands over, the camera's tutorial mode holds the
    // turret until the first fight names its target and then hands the aim back.
    const auto handOver = Next(t, started, "TutorialNextBehaviorSignal");
    ASSERT_NE(handOver, t.end());
    EXPECT_EQ(handOver->frame, started->frame);
    const auto tutorialCamera = Next(t, handOver, "CameraChangeSignal",
                                     [](const Json& f) { return f["nameBeh"] == "tutorial"; });
    const auto fightOne = Next(t, started, "StartFightSignal", Fight(1, false));
    ASSERT_NE(fightOne, t.end());
    EXPECT_LT(tutorialCamera->frame, fightOne->frame);
    const auto onTarget = Next(t, fightOne, "TutorialNextBehaviorSignal");
    const auto aimBack = Next(t, onTarget, "CameraChangeSignal", [](const Json& f) { return f["nameBeh"] == "rotate"; });
    ASSERT_NE(aimBack, t.end());

    // The dimming: one stretch at a quarter speed, from the aim's hand-back to
    // the route's hand-over after the first fight.
    const auto fightOneOver = Next(t, aimBack, "StartFightSignal", Fight(1, true));
    const auto undim = Next(t, fightOneOver, "TutorialNextBehaviorSignal");
    ASSERT_NE(undim, t.end());
    ASSERT_FALSE(run.dimmedFrames.empty());
    EXPECT_EQ(run.dimmedFrames.back() - run.dimmedFrames.front() + 1, run.dimmedFrames.size()) << "one stretch";
    EXPECT_GT(run.dimmedFrames.front(), aimBack->frame);
    EXPECT_LE(run.dimmedFrames.front(), aimBack->frame + 2);
    EXPECT_GE(run.dimmedFrames.back(), undim->frame);
    EXPECT_LE(run.dimmedFrames.back(), undim->frame + 2);

    // The rocket button comes up and its tap is the tutorial's last step.
    const auto rocket = Next(t, undim, "RocketButtonSignal");
    ASSERT_NE(rocket, t.end());
    const auto tapped = Next(t, rocket, "TutorialNextBehaviorSignal");
    ASSERT_NE(tapped, t.end());
    EXPECT_EQ(tapped->frame, rocket->frame);

    const auto result = Next(t, started, "GameplayResultSignal");
    ASSERT_NE(result, t.end());
    EXPECT_EQ(result->fields["isCompleted"], true);
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const Fired& f) { return f.signal == "GameplayResultSignal"; }), 1);
}

}  // namespace
