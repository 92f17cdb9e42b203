#include "autoplay/AutoPlayer.h"

#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;
const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

struct Fired {
    std::uint64_t frame;
    long long timeMs;
    std::string signal;
    Json fields;
};

struct Played {
    std::vector<Fired> trace;
};

// Who plays: the autoplay player, or nobody but a tap on the upgrade screen's start.
enum class Player { Autoplay, StartTapOnly };

// Plays on the store in `data` (fresh, or as it is) until the first level's
// result, or `frames` frames; `onFrame` looks at the world after each frame
// and ends the run early by returning false.
Played PlayOneLevel(const testing_support::TempFolder& data, bool fresh, int frames,
                    const std::function<bool(platform::World&)>& onFrame, Player who = Player::Autoplay) {
    app::RegisterAllTypes();
    platform::Random::Seed(1);
    app::GameOptions options;
    options.content = ContentPack;
    options.prefs = data / "prefs.sqlite3";
    options.fresh = fresh;
    options.headless = true;
    options.trace = data / "trace.jsonl";
    if (who == Player::StartTapOnly) {
        std::ofstream(data / "input.json") << R"({"actions": [{"atMs": 2000, "click": "StartButton"}]})";
        options.input = data / "input.json";
    }
    {
        app::GameApp game(options, ContentPack);
        game.Boot();
        std::optional<Implementations::Autoplay::AutoPlayer> player;
        if (who == Player::Autoplay) {
            player.emplace(game.World(), game.Events());
        }
        for (int frame = 0; frame < frames; ++frame) {
            game.World().Tick(1.0f / 60);
            if (!onFrame(game.World())) {
                break;
            }
            if (who == Player::Autoplay && game.World().GetClock().frameCount % 120 == 0) {
                std::ifstream probe(data / "trace.jsonl");
                if (std::string text((std::istreambuf_iterator<char>(probe)), {});
                    text.find("GameplayResultSignal") != std::string::npos) {
                    break;
                }
            }
        }
    }
    Played run;
    std::ifstream in(data / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const Json entry = Json::parse(line);
        run.trace.push_back({entry["frame"], entry["timeMs"], entry["signal"], entry["fields"]});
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
    std::vector<std::uint64_t> dimmedFrames;  // frames that ran at a quarter speed
    const Played run = PlayOneLevel(data, true, 12000, [&](platform::World& world) {
        if (platform::Time::TimeScale() < 1.0f) {
            dimmedFrames.push_back(world.GetClock().frameCount);
        }
        return true;
    });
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
    ASSERT_NE(tutorialCamera, t.end());
    EXPECT_LT(tutorialCamera->frame, fightOne->frame);
    const auto onTarget = Next(t, fightOne, "TutorialNextBehaviorSignal");
    const auto aimBack = Next(t, onTarget, "CameraChangeSignal", [](const Json& f) { return f["nameBeh"] == "rotate"; });
    ASSERT_NE(aimBack, t.end());

    // The dimming: one stretch at a quarter speed, from the aim's hand-back to
    // the route's hand-over after the first fight.
    const auto fightOneOver = Next(t, aimBack, "StartFightSignal", Fight(1, true));
    ASSERT_NE(fightOneOver, t.end());
    const auto undim = Next(t, fightOneOver, "TutorialNextBehaviorSignal");
    ASSERT_NE(undim, t.end());
    ASSERT_FALSE(dimmedFrames.empty());
    EXPECT_EQ(dimmedFrames.back() - dimmedFrames.front() + 1, dimmedFrames.size()) << "one stretch";
    EXPECT_GT(dimmedFrames.front(), aimBack->frame);
    EXPECT_LE(dimmedFrames.front(), aimBack->frame + 2);
    EXPECT_GE(dimmedFrames.back() + 1, undim->frame);  // undimmed within the hand-over's frame at the earliest
    EXPECT_LE(dimmedFrames.back(), undim->frame + 2);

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

// Whether an object of that name is shown in any loaded scene.
bool Shown(platform::World& world, std::string_view name) {
    for (const auto& scene : world.Scenes()) {
        if (const platform::GameObject* found = scene->Find(name); found != nullptr && found->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

// Whether a label with that text is shown.
bool TextShown(platform::World& world, std::string_view text) {
    for (const auto& scene : world.Scenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            for (const platform::Text* label : scene->Root(i).GetComponentsInChildren<platform::Text>()) {
                if (label->GetText() == text && label->GetGameObject().ActiveInHierarchy()) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A new player who taps start and then does nothing loses the first level in
// its first fight, while the tutorial has the screen dimmed around the aim and
// the heat bar: the tutorial ends with the level, so the defeat screen comes
// up at normal speed with no hint and nothing the tutorial lifted over it.
TEST(TutorialPlay, LevelOneLostInTheDimmedFirstFightShowsItsDefeatAtNormalSpeed) {
    testing_support::TempFolder data;
    bool dimmed = false;
    bool defeat = false;
    float timeScale = 0.0f;
    std::vector<std::string> shownOverDefeat;
    const Played run = PlayOneLevel(
        data, true, 30000,
        [&](platform::World& world) {
            dimmed = dimmed || platform::Time::TimeScale() < 1.0f;
            if (!TextShown(world, "DEFEAT")) {
                return true;
            }
            defeat = true;
            timeScale = platform::Time::TimeScale();
            for (const char* name : {"Hint Enemies Ahead", "Dimming Aim And Fire", "Hint Rocket", "Aim", "Heat Bar"}) {
                if (Shown(world, name)) {
                    shownOverDefeat.emplace_back(name);
                }
            }
            return false;
        },
        Player::StartTapOnly);
    const std::vector<Fired>& t = run.trace;

    const auto fightOne = Next(t, t.begin(), "StartFightSignal", Fight(1, false));
    ASSERT_NE(fightOne, t.end());
    const auto result = Next(t, fightOne, "GameplayResultSignal");
    ASSERT_NE(result, t.end());
    EXPECT_EQ(result->fields["isCompleted"], false);
    EXPECT_EQ(Next(t, fightOne, "StartFightSignal", Fight(1, true)), t.end()) << "lost in the first fight";
    EXPECT_TRUE(dimmed) << "the fight was dimmed";

    ASSERT_TRUE(defeat) << "the defeat screen came up";
    EXPECT_EQ(timeScale, 1.0f);
    EXPECT_TRUE(shownOverDefeat.empty()) << shownOverDefeat.front();
}

// The opening shot's camera of the level's cut-scene, when that is shown.
const platform::GameObject* ShownShot(platform::World& world) {
    for (const auto& scene : world.Scenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            const platform::GameObject& root = scene->Root(i);
            if (root.Name() != "Opening Cut-Scene") {
                continue;
            }
            for (const char* shot : {"Shot Road Ahead", "Shot Convoy"}) {
                if (const platform::GameObject* found = root.FindChild(shot); found && found->ActiveInHierarchy()) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

TEST(CutScenePlay, LevelThreeOpensOnTheRoadAheadAndTheConvoyBeforeTheVehicleSetsOff) {
    testing_support::TempFolder data;
    {
        auto store = platform::SqlitePreferencesStore::Open(data / "prefs.sqlite3");
        for (const char* key : {"CounterLevel", "CurrentLevel"}) {
            store->Set(key, "3");
        }
        store->Flush();
    }
    struct Shown {
        std::string shot;
        double from;
        double to;
    };
    std::vector<Shown> shots;
    const Played run = PlayOneLevel(data, false, 900, [&](platform::World& world) {
        const platform::GameObject* shot = ShownShot(world);
        const double now = world.GetClock().time;
        if (shot != nullptr && (shots.empty() || shots.back().shot != shot->Name() || shots.back().to < now - 0.1)) {
            shots.push_back({shot->Name(), now, now});
        } else if (shot != nullptr) {
            shots.back().to = now;
        }
        return true;
    });
    const std::vector<Fired>& t = run.trace;

    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].shot, "Shot Road Ahead");
    EXPECT_EQ(shots[1].shot, "Shot Convoy");
    EXPECT_NEAR(shots[0].to - shots[0].from, 2.0, 0.1);
    EXPECT_LE(shots[1].to - shots[0].from, 6.0) << "a short opening";

    // It opens once the route has started and the vehicle waits for it.
    const auto routeStarted = Next(t, t.begin(), "AimControllerSignal");
    ASSERT_NE(routeStarted, t.end());
    EXPECT_GE(shots[0].from * 1000.0, static_cast<double>(routeStarted->timeMs));
    const auto moving = Next(t, routeStarted, "PathCounterSignal", [](const Json& f) { return f["pathCount"] > 0.0; });
    ASSERT_NE(moving, t.end());
    EXPECT_GT(static_cast<double>(moving->timeMs), shots[1].to * 1000.0);
}

}  // namespace
