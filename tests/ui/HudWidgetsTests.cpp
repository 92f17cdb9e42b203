/*
 * Drives each display widget through the signal bus and reads back what it did to its slider,
 * images, clips, animator or child objects. The main scene is assembled from JSON strings whose
 * ids the widgets refer to, and the fixture saves the current level before loading it, since the
 * progress bar reads the level while starting. Signals take effect within Fire, so the tests check
 * state right after it and run no frames of their own. Several widgets carry state from one signal
 * to the next, which makes the order of the steps part of each test. The last test loads a second
 * scene with parts left out and checks both the validation report and the warnings.
 */
#include "HudStage.h"

#include "ui/AimController.h"
#include "ui/BaseScreen.h"
#include "ui/HealthController.h"
#include "controls/JoystickOverride.h"
#include "ui/OverheatUI.h"
#include "ui/PathCounter.h"
#include "ui/RocketButton.h"
#include "ui/SpotController.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/LogCapture.h"
#include "support/SignalRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hud_testing {
namespace {

using namespace Implementations::Game;
using platform::Color;

// Equal to the #00ff00 that Bar gives its images, so reading Authored means that no tint has been
// applied yet. The health bar is given only First and Third as its two colours; the heat bar gets
// all four.
constexpr Color Authored{0, 1, 0, 1};
constexpr Color First{1, 1, 0, 1};
constexpr Color Second{1, 0.5f, 0, 1};
constexpr Color Third{1, 0, 0, 1};
constexpr Color Fourth{0.5f, 0, 0, 1};
constexpr const char* HitEffectGuid = "2b1c135b099d47e3b5553f615e9ba272";

// A bar: a slider and two tinted images, all children of the widget's object.
std::string Bar(const std::string& name, const std::string& widget) {
    // The child ids are built from the name: "health" gives healthSlider, healthFill and
    // healthFrame, and the refs inside `widget` have to spell them the same way. `widget` goes
    // into the component array as it is, so it may hold several components separated by commas.
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "components": [)" + widget + R"(], "children": [
        {"id": ")" + name + R"(Slider", "name": ")" + name + R"(Slider", "components": [{"type": "Slider"}]},
        {"id": ")" + name + R"(Fill", "name": ")" + name + R"(Fill", "components": [{"type": "Image", "_color": "#00ff00"}]},
        {"id": ")" + name + R"(Frame", "name": ")" + name + R"(Frame", "components": [{"type": "Image", "_color": "#00ff00"}]}]})";
}

// Does not play by itself, so a playing clip was started by a widget, and it loops, so it does not
// run out before a test looks. The text is one component with no trailing comma; whoever joins it
// to another adds the comma.
const char* LoopClip = R"({"type": "Animation", "_playAutomatically": false,
    "_clips": [{"name": "loop", "length": 1, "looping": true, "curves": []}]})";

std::string WidgetsScene() {
    const std::string health = Bar("health", R"({"type": "HealthController", "_sliderHP": {"ref": "healthSlider"},
        "_imageHP": [{"ref": "healthFill"}, {"ref": "healthFrame"}], "_colorHP": ["#ffff00", "#ff0000"]})");
    // The clip sits on the same object as OverheatUI because `_animation` refers to the Animation
    // component of "heat" itself.
    const std::string heat = Bar("heat", std::string(LoopClip) + R"(, {"type": "OverheatUI",
        "_overheatSlider": {"ref": "heatSlider"}, "_animation": {"ref": "heat", "component": "Animation"},
        "_overheatImages": [{"ref": "heatFill"}, {"ref": "heatFrame"}],
        "_colors": [[1, 1, 0], [1, 0.5, 0], [1, 0, 0], [0.5, 0, 0]]})");
    // Everything hangs below "display", the object that BaseScreen hides. The spot icons, the
    // marks and the reticle start inactive, so one found active was switched on by its widget. The
    // reticle's controller has a single state and no transitions: it is there for its two
    // triggers, not to animate anything.
    return R"({"objects": [{"id": "display", "name": "display", "components": [{"type": "BaseScreen"}], "children": [
        )" + health + "," + heat + R"(,
        {"id": "rocket", "name": "rocket", "components": [)" + LoopClip + R"(, {"type": "RocketButton",
            "_cooldownSlider": {"ref": "cooldown"}, "_animation": {"ref": "rocket", "component": "Animation"}}],
         "children": [{"id": "cooldown", "name": "cooldown",
                       "components": [{"type": "Slider", "_maxValue": 5, "_value": 5}]}]},
        {"id": "spot1", "name": "spot1", "components": [{"type": "SpotController", "_spotNumber": 1,
            "_spotState": [{"ref": "spot1Running"}, {"ref": "spot1Done"}]}], "children": [
            {"id": "spot1Running", "name": "spot1Running", "active": false},
            {"id": "spot1Done", "name": "spot1Done", "active": false}]},
        {"id": "aim", "name": "aim", "components": [{"type": "AimController", "_aim": {"ref": "reticle"},
            "_spawnNiceShot": {"_assetReference": ")" + HitEffectGuid + R"(", "_assetContainer": {"ref": "aim"}}}],
         "children": [{"id": "reticle", "name": "reticle", "active": false, "components": [{"type": "Animator",
            "_controller": {"parameters": [{"name": "Shooting", "type": "Trigger"}, {"name": "Killing", "type": "Trigger"}],
                            "states": [{"name": "Idle"}], "defaultState": "Idle"}}]}]},
        {"id": "path", "name": "path", "components": [{"type": "PathCounter", "_pathSlider": {"ref": "pathSlider"},
            "_spots": {"Level 1": {"ref": "marks1"}, "Level 2": {"ref": "marks2"}, "Level 3": {"ref": "marks3"}}}],
         "children": [{"id": "pathSlider", "name": "pathSlider", "components": [{"type": "Slider"}]},
                      {"id": "marks1", "name": "marks1", "active": false},
                      {"id": "marks2", "name": "marks2", "active": false},
                      {"id": "marks3", "name": "marks3", "active": false}]}]}]})";
}

struct Widgets : testing::Test {
    HudStage stage{std::map<std::string, std::string>{{"widgets", WidgetsScene()}}};

    platform::Scene& Load(int currentLevel = 1) {
        // Has to precede the load: PathCounter picks its marks from the saved level while the
        // scene starts, and a later save would not be seen by that choice.
        stage.Save().SaveForceParameter("CurrentLevel", currentLevel);
        return stage.Load("widgets");
    }
    static std::vector<Color> Tints(const platform::Scene& scene, const std::string& bar) {
        // Fill first, then frame. Comparing the pair with Both(colour) shows that the widget tints
        // every image in its list and not just the first.
        return {HudStage::Find<platform::Image>(scene, (bar + "Fill").c_str()).GetColor(),
                HudStage::Find<platform::Image>(scene, (bar + "Frame").c_str()).GetColor()};
    }
    static std::vector<Color> Both(Color color) { return {color, color}; }
};

TEST_F(Widgets, HealthBarTakesItsMaximumFromTheFirstHealthAndTintsAt65And20Percent) {
    platform::Scene& scene = Load();
    const auto& slider = HudStage::Find<platform::Slider>(scene, "healthSlider");
    // With a maximum of 300 the limits are 195 (65%) and 60 (20%), and a reading exactly on a
    // limit already takes the tint. A rising reading does not undo one: 196 is above 65% but keeps
    // First, and 250 keeps Third.
    const std::pair<float, Color> steps[] = {
        {300, Authored}, {200, Authored}, {195, First}, {196, First}, {60, Third}, {250, Third}};
    for (const auto& [health, tint] : steps) {
        stage.bus.Fire(HealthCounterSignal{health});
        EXPECT_EQ(Tints(scene, "health"), Both(tint)) << health;
        EXPECT_FLOAT_EQ(slider.MaxValue(), 300) << "only the first health sets the maximum";
        EXPECT_FLOAT_EQ(slider.Value(), health);
    }
}

TEST_F(Widgets, HeatBarLearnsTheLimitFirstThenTintsByBand) {
    platform::Scene& scene = Load();
    const auto& slider = HudStage::Find<platform::Slider>(scene, "heatSlider");
    const auto& heat = HudStage::Find<Implementations::UI::OverheatUI>(scene, "heat");
    // The first heat signal carries the limit, not a reading: it sets the maximum to 150 and
    // leaves the value and the tint alone. Without it the readings below would have no scale.
    stage.bus.Fire(OverheatUISignal{150});
    EXPECT_TRUE(heat.CanUpdate());
    EXPECT_FLOAT_EQ(slider.MaxValue(), 150);
    EXPECT_FLOAT_EQ(slider.Value(), 0) << "the limit is not shown as heat";
    EXPECT_EQ(Tints(scene, "heat"), Both(Authored));
    // Against 150, the steps at 60, 97.5 and 135 are 40%, 65% and 90%, each already in the next
    // band, while 59.9 is still in the first. 150 comes after 135, so an unchanged tint reads as
    // Fourth there. Unlike health, heat that falls goes back to an earlier colour: 0 gives First.
    const std::pair<float, Color> steps[] = {
        {59.9f, First}, {60, Second}, {97.5f, Third}, {135, Fourth}, {150, Fourth}, {0, First}};
    for (const auto& [value, tint] : steps) {
        stage.bus.Fire(OverheatUISignal{value});
        EXPECT_EQ(Tints(scene, "heat"), Both(tint)) << value << (value == 150 ? ": unchanged at the limit" : "");
        EXPECT_FLOAT_EQ(slider.Value(), value);
    }

    // The clip follows a signal of its own, not the heat value: the last reading was 0 and it
    // still starts.
    const auto& warning = HudStage::Find<platform::Animation>(scene, "heat");
    stage.bus.Fire(OverheatUIAnimationSignal{true});
    EXPECT_TRUE(warning.IsPlaying());
    stage.bus.Fire(OverheatUIAnimationSignal{false});
    EXPECT_FALSE(warning.IsPlaying());
}

TEST_F(Widgets, RocketButtonShowsTheCooldownAndTheReadyClipAndFiresWhenPressed) {
    platform::Scene& scene = Load();
    const auto& ready = HudStage::Find<platform::Animation>(scene, "rocket");
    const platform::GameObject& bar = HudStage::Object(scene, "cooldown");
    testing_support::SignalRecorder signals(stage.bus);
    signals.Listen<RocketButtonSignal>();

    // Ready means a cooldown of zero or less; the timer may overshoot, hence -0.01. The second 3
    // shows that a button that was ready goes back to waiting. The clip and the bar are always
    // opposites here.
    const std::pair<float, bool> ticks[] = {{3, false}, {0, true}, {3, false}, {-0.01f, true}};
    for (const auto& [cooldown, isReady] : ticks) {
        stage.bus.Fire(TimerRocketLauncherSignal{cooldown});
        EXPECT_EQ(ready.IsPlaying(), isReady) << cooldown;
        EXPECT_EQ(bar.ActiveSelf(), !isReady) << cooldown;
    }

    // The last tick left the button ready, so the stopped clip and the visible bar come from the
    // press itself, before any new timer signal. The recorder has listened since before the ticks,
    // so a count of one also means that the ticks sent no press.
    HudStage::Find<Implementations::UI::RocketButton>(scene, "rocket").Press();
    EXPECT_FALSE(ready.IsPlaying());
    EXPECT_TRUE(bar.ActiveSelf());
    ASSERT_EQ(signals.Count<RocketButtonSignal>(), 1u);
    EXPECT_TRUE(signals.Last<RocketButtonSignal>().pressed);

    stage.bus.Fire(FirstEnterSignal{});
    EXPECT_FALSE(HudStage::Object(scene, "rocket").ActiveSelf()) << "no rockets in first-level mode";
    // ActiveSelf reads the bar's own flag, which can be true although its parent, the rocket
    // object, is now inactive.
    stage.bus.Fire(TimerRocketLauncherSignal{2});
    EXPECT_TRUE(bar.ActiveSelf()) << "a hidden button still follows the cooldown";
}

TEST_F(Widgets, SpotIconFollowsOnlyItsOwnFight) {
    platform::Scene& scene = Load();
    const platform::GameObject& running = HudStage::Object(scene, "spot1Running");
    const platform::GameObject& done = HudStage::Object(scene, "spot1Done");
    // A whole fight at spot 2, start and end, has to leave the icon numbered 1 with both states
    // off.
    stage.bus.Fire(StartFightSignal{2, false});
    stage.bus.Fire(StartFightSignal{2, true});
    EXPECT_FALSE(running.ActiveSelf());
    EXPECT_FALSE(done.ActiveSelf());
    stage.bus.Fire(StartFightSignal{1, true});
    EXPECT_FALSE(running.ActiveSelf());
    EXPECT_TRUE(done.ActiveSelf()) << "the end swaps the icon even without a start before it";
    // A start after an end brings the running icon back, so the finished state is not final.
    stage.bus.Fire(StartFightSignal{1, false});
    EXPECT_TRUE(running.ActiveSelf());
}

TEST_F(Widgets, ReticleShowsWithTheRouteKicksOnShotsMarksHitsAndKillsAndRevokesWhenDisabled) {
    platform::Scene& scene = Load();
    platform::GameObject& reticleObject = HudStage::Object(scene, "reticle");
    // Fetched while the reticle is still inactive; the same animator is watched through the whole
    // test.
    const auto& reticle = *reticleObject.GetComponent<platform::Animator>();
    stage.bus.Fire(AimControllerSignal{true});
    EXPECT_TRUE(reticleObject.ActiveSelf());

    // Triggers stay set between signals, as no frame runs here. The checks that expect false
    // therefore come before the signal that sets the trigger; in another order they would read an
    // earlier result.
    stage.bus.Fire(AimAnimationSignal{false});
    EXPECT_FALSE(reticle.IsTriggerSet("Shooting"));
    stage.bus.Fire(AimAnimationSignal{true});
    EXPECT_TRUE(reticle.IsTriggerSet("Shooting"));

    using Result = AimShotSignal::ShootResult;
    stage.bus.Fire(AimShotSignal{Result::None, {}});
    EXPECT_TRUE(stage.assets.requested.empty());
    EXPECT_FALSE(reticle.IsTriggerSet("Killing"));
    // Each hit makes a request of its own: two hits, two entries with the same GUID. The recording
    // service answers with nothing, and the controller has to carry on from that.
    stage.bus.Fire(AimShotSignal{Result::Hit, {}});
    stage.bus.Fire(AimShotSignal{Result::Hit, {}});
    EXPECT_EQ(stage.assets.requested, (std::vector<std::string>{HitEffectGuid, HitEffectGuid}));
    EXPECT_FALSE(reticle.IsTriggerSet("Killing"));
    stage.bus.Fire(AimShotSignal{Result::Kill, {}});
    EXPECT_TRUE(reticle.IsTriggerSet("Killing"));
    EXPECT_EQ(stage.assets.requested.size(), 2u) << "a kill spawns no hit effect";

    // Two different switches: this signal turns off only the reticle child, while deactivating
    // "aim" below disables the controller that sits on it. Only the second revokes, and it does so
    // once although two effects were requested.
    stage.bus.Fire(AimControllerSignal{false});
    EXPECT_FALSE(reticleObject.ActiveSelf());
    EXPECT_TRUE(stage.assets.revoked.empty()) << "hiding the reticle leaves the controller enabled";
    HudStage::Object(scene, "aim").SetActive(false);
    EXPECT_EQ(stage.assets.revoked, std::vector<std::string>{HitEffectGuid});
}

TEST_F(Widgets, DisplayHidesAndLetsGoOfTheJoystickAtAResultAndAtTheRocketScreen) {
    platform::Scene& scene = Load();
    platform::GameObject& display = HudStage::Object(scene, "display");
    // The first round ends with a gameplay result, the second with the rocket screen.
    for (const bool rocketScreen : {false, true}) {
        // Both are put back each round because the previous one cleared them. The second round
        // also needs the display to hear signals again after being hidden and shown.
        display.SetActive(true);
        Implementations::UI::JoystickOverride::Pressed = true;
        if (rocketScreen) {
            stage.bus.Fire(GetRocketScreenSignal{});
        } else {
            stage.bus.Fire(GameplayResultSignal{false});
        }
        EXPECT_FALSE(display.ActiveSelf()) << rocketScreen;
        EXPECT_FALSE(Implementations::UI::JoystickOverride::Pressed) << rocketScreen;
    }
}

TEST_F(Widgets, ProgressBarShowsOnlyTheCurrentLevelsMarksAndFollowsTheRoute) {
    // Level 3 selects the entry keyed "Level 3" in `_spots`; the other two marks stay as inactive
    // as they were authored.
    platform::Scene& scene = Load(3);
    EXPECT_FALSE(HudStage::Object(scene, "marks1").ActiveSelf());
    EXPECT_FALSE(HudStage::Object(scene, "marks2").ActiveSelf());
    EXPECT_TRUE(HudStage::Object(scene, "marks3").ActiveSelf());
    stage.bus.Fire(PathCounterSignal{0.4f});
    EXPECT_FLOAT_EQ(HudStage::Find<platform::Slider>(scene, "pathSlider").Value(), 0.4f);
}

TEST_F(Widgets, ALevelWithoutMarksShowsNone) {
    // Capturing starts before the load, since the warning is logged while the scene starts and not
    // in answer to a signal.
    testing_support::LogCapture log;
    // `_spots` has keys for levels 1 to 3 only, so 7 finds no entry: no marks are shown, none are
    // borrowed from another level, and the warning names the missing key.
    platform::Scene& scene = Load(7);
    for (const char* marks : {"marks1", "marks2", "marks3"}) {
        EXPECT_FALSE(HudStage::Object(scene, marks).ActiveSelf()) << marks;
    }
    EXPECT_TRUE(log.Contains("no fight-spot marks for \"Level 7\""));
}

// Widgets whose authored parts are missing or short.
const char* BrokenScene = R"({"objects": [
    {"id": "health", "name": "health", "components": [{"type": "HealthController", "_colorHP": ["#ffff00"]}]},
    {"id": "healthShort", "name": "healthShort", "components": [{"type": "HealthController",
        "_sliderHP": {"ref": "shortSlider"}, "_imageHP": [{"ref": "shortImage"}], "_colorHP": ["#ffff00"]}],
     "children": [{"id": "shortSlider", "components": [{"type": "Slider"}]},
                  {"id": "shortImage", "components": [{"type": "Image"}]}]},
    {"id": "heat", "name": "heat", "components": [{"type": "OverheatUI", "_colors": [[1, 1, 0]]}]},
    {"id": "rocket", "name": "rocket", "components": [{"type": "RocketButton"}]},
    {"id": "spot", "name": "spot", "components": [{"type": "SpotController", "_spotNumber": 1,
        "_spotState": [{"ref": "spot"}]}]},
    {"id": "path", "name": "path", "components": [{"type": "PathCounter", "_spots": {"Level 1": null}}]},
    {"id": "aim", "name": "aim", "components": [{"type": "AimController"}]}]})";

TEST(HudMissingParts, AreListedBeforePlayAndSkipTheirUpdatesWithOneWarningEach) {
    HudStage stage(std::map<std::string, std::string>{{"broken", BrokenScene}});
    testing_support::LogCapture log;
    // Level 1 does have a key in the broken scene, but its value is null, so PathCounter finds an
    // entry with no object behind it.
    stage.Save().SaveForceParameter("CurrentLevel", 1);
    platform::Scene& scene = stage.Load("broken");

    std::vector<std::string> missing;
    for (const platform::ContentIssue& issue : stage.library.ValidateAll()) {
        // Validation covers the whole pack; only issues from the file that HudStage writes for the
        // scene "broken" count here.
        if (issue.file == "scenes/test_broken.json") {
            missing.push_back(issue.pointer);
        }
    }
    // Each entry reads object/Component.field, and the comparison fixes their order too. Lists
    // that are too short are reported like absent parts: one health colour of two, one heat
    // colour, one spot state of two. healthShort has its slider and image, so only its colours
    // appear. The image lists that "health" and "heat" leave out are not reported.
    EXPECT_EQ(missing, (std::vector<std::string>{
                           "health/HealthController._sliderHP", "health/HealthController._colorHP",
                           "healthShort/HealthController._colorHP", "heat/OverheatUI._overheatSlider",
                           "heat/OverheatUI._animation", "heat/OverheatUI._colors",
                           "rocket/RocketButton._cooldownSlider", "rocket/RocketButton._animation",
                           "spot/SpotController._spotState", "path/PathCounter._pathSlider",
                           "path/PathCounter._spots", "aim/AimController._aim", "aim/AimController._spawnNiceShot"}));

    // Drops what loading and validating logged, so that the count below covers the signals alone.
    log.Clear();
    // A round fires ten signals, so two rounds make twenty, yet only seven warnings may result: a
    // widget that has warned stays quiet, both for its other signals and in the second round.
    for (int round = 0; round < 2; ++round) {
        stage.bus.Fire(HealthCounterSignal{300});
        stage.bus.Fire(HealthCounterSignal{10});
        stage.bus.Fire(OverheatUISignal{150});
        stage.bus.Fire(OverheatUISignal{100});
        stage.bus.Fire(OverheatUIAnimationSignal{true});
        stage.bus.Fire(TimerRocketLauncherSignal{0});
        stage.bus.Fire(StartFightSignal{1, true});
        stage.bus.Fire(PathCounterSignal{0.5f});
        stage.bus.Fire(AimControllerSignal{true});
        stage.bus.Fire(AimShotSignal{AimShotSignal::ShootResult::Hit, {}});
    }
    // health, healthShort, heat, rocket, spot, path, aim: one line each, however often they are asked.
    EXPECT_EQ(log.Texts(spdlog::level::warn).size(), 7u);
    // The hits reached an AimController with no effect authored, so it asked the service for
    // nothing.
    EXPECT_TRUE(stage.assets.requested.empty());
    // 10 is the last health sent in each round. The slider still follows it because this widget
    // lacks only its second colour.
    EXPECT_FLOAT_EQ(HudStage::Find<platform::Slider>(scene, "shortSlider").Value(), 10)
        << "a short colour list skips the tint, not the bar";
}

}  // namespace
}  // namespace hud_testing
