/*
 * Checks the display as authored in the game's own content pack. One test builds the three level
 * scenes and validates the pack; the fixture's tests put the display template alone in a scene,
 * fire a level's signals and read objects by their authored names. Fire reaches the widgets before
 * it returns, so results are read without running a frame. The first health and heat readings set
 * the bars' maximums, so they come before any fill is checked.
 */
#include "HudStage.h"

#include "ui/BaseScreen.h"
#include "controls/JoystickOverride.h"
#include "ui/RocketButton.h"

#include "platform/content/Catalog.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/SignalRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hud_testing {
namespace {

using namespace Implementations::Game;

constexpr const char* HudGuid = "7e07def3897e4503aea021e3db6d63f5";

TEST(ShippedHud, EveryLevelSceneHasItsDisplayAndThePackValidates) {
    HudStage stage;
    for (const char* file : {"scenes/level1_ui.json", "scenes/level2_ui.json", "scenes/level3_ui.json"}) {
        SCOPED_TRACE(file);
        std::string guid;
        for (const platform::CatalogEntry& entry : stage.library.GetCatalog().Entries()) {
            // Keeps the guid found so far when an entry is for another file; it stays empty if
            // none matches.
            guid = entry.file == file ? entry.guid : guid;
        }
        platform::Scene& scratch = stage.world.world.CreateScene(file);
        const platform::Build build = stage.library.BuildScene(guid, scratch);
        int displays = 0;
        for (const platform::Component* component : build.components) {
            displays += dynamic_cast<const Implementations::UI::BaseScreen*>(component) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(displays, 1);
        stage.world.world.UnloadScene(scratch);
    }
    std::vector<std::string> problems;
    for (const platform::ContentIssue& issue : stage.library.ValidateAll()) {
        problems.push_back(issue.Text());
    }
    // Comparing whole lists, not just emptiness, makes a failure print the text of every problem.
    EXPECT_EQ(problems, std::vector<std::string>{}) << "every display part is authored";
}

// The shipped display on its own, driven through one level's signals.
struct ShippedDisplay : testing::Test {
    HudStage stage{std::map<std::string, std::string>{
        {"display", std::string(R"({"objects": [{"template": ")") + HudGuid + R"(", "id": "hud"}]})"}}};
};

TEST_F(ShippedDisplay, PlaysALevel) {
    // Saved before the load because the marks are chosen as the display starts: level 2 has its
    // marks on straight away.
    stage.Save().SaveForceParameter("CurrentLevel", 2);
    platform::Scene& scene = stage.Load("display");
    const auto object = [&](const char* name) -> platform::GameObject& { return HudStage::Object(scene, name); };
    EXPECT_TRUE(object("Level 2 Marks").ActiveSelf());
    EXPECT_FALSE(object("Level 1 Marks").ActiveSelf());
    EXPECT_FALSE(object("Reticle").ActiveSelf());

    stage.bus.Fire(HealthCounterSignal{300});
    stage.bus.Fire(OverheatUISignal{150});
    stage.bus.Fire(TimerRocketLauncherSignal{10});
    stage.bus.Fire(AimControllerSignal{true});
    EXPECT_TRUE(object("Reticle").ActiveSelf());

    stage.bus.Fire(PathCounterSignal{0.5f});
    EXPECT_FLOAT_EQ(object("Route Fill").GetComponent<platform::Image>()->FillAmount(), 0.5f);
    stage.bus.Fire(StartFightSignal{1, false});
    EXPECT_TRUE(object("Level 2 Marks").Child(0).FindChild("Fighting")->ActiveSelf());
    stage.bus.Fire(AimShotSignal{AimShotSignal::ShootResult::Hit, {}});
    EXPECT_EQ(stage.assets.requested.size(), 1u);
    // The first reading was 300, so 150 fills half; heat of 140 against the limit of 150 fills
    // 140/150.
    stage.bus.Fire(HealthCounterSignal{150});
    EXPECT_FLOAT_EQ(object("Health Bar Fill").GetComponent<platform::Image>()->FillAmount(), 0.5f);
    stage.bus.Fire(OverheatUISignal{140});
    EXPECT_FLOAT_EQ(object("Heat Bar Fill").GetComponent<platform::Image>()->FillAmount(), 140.0f / 150.0f);

    // Listens before the click. The count is read after the timer signal, so it also shows that
    // the timer adds no press.
    testing_support::SignalRecorder rockets(stage.bus);
    rockets.Listen<RocketButtonSignal>();
    object("Rocket Press").GetComponent<platform::Button>()->Click();
    stage.bus.Fire(TimerRocketLauncherSignal{0});
    EXPECT_FALSE(object("Rocket Cooldown").ActiveSelf());
    EXPECT_EQ(rockets.Count<RocketButtonSignal>(), 1u);

    // Set by hand so that the false below can only come from the display letting go.
    Implementations::UI::JoystickOverride::Pressed = true;
    stage.bus.Fire(GameplayResultSignal{true});
    EXPECT_FALSE(object("Level HUD").ActiveSelf());
    EXPECT_FALSE(Implementations::UI::JoystickOverride::Pressed);
}

TEST_F(ShippedDisplay, HidesTheRocketButtonInFirstLevelMode) {
    platform::Scene& scene = stage.Load("display");
    stage.bus.Fire(FirstEnterSignal{});
    EXPECT_FALSE(HudStage::Object(scene, "Rocket").ActiveSelf());
}

}  // namespace
}  // namespace hud_testing
