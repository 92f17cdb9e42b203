#include "HudStage.h"

#include "game/Signals.h"

#include "platform/math/Color.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace hud_testing {
namespace {

using Implementations::Game::OverheatUISignal;
using Implementations::Game::StartFightSignal;
using platform::Color;

// One spot icon with its two states, and a heat bar whose four band colours
// are told apart by their red part.
constexpr const char* Scene = R"({"objects": [
    {"id": "spot", "name": "spot", "components": [{"type": "SpotController", "_spotNumber": 2,
        "_spotState": [{"ref": "running"}, {"ref": "done"}]}], "children": [
        {"id": "running", "name": "running", "active": false},
        {"id": "done", "name": "done", "active": false}]},
    {"id": "heat", "name": "heat", "components": [{"type": "OverheatUI", "_overheatSlider": {"ref": "slider"},
        "_animation": {"ref": "heat", "component": "Animation"}, "_overheatImages": [{"ref": "fill"}],
        "_colors": [[0.1, 0, 0], [0.2, 0, 0], [0.3, 0, 0], [0.4, 0, 0]]},
        {"type": "Animation", "_playAutomatically": false}], "children": [
        {"id": "slider", "name": "slider", "components": [{"type": "Slider"}]},
        {"id": "fill", "name": "fill", "components": [{"type": "Image", "_color": "#00ff00"}]}]}]})";

struct HudRules : testing::Test {
    HudStage stage{std::map<std::string, std::string>{{"rules", Scene}}};
    platform::Scene& scene = stage.Load("rules");
};

TEST_F(HudRules, AFightThatEndsSwapsTheRunningIconForTheFinishedOne) {
    const platform::GameObject& running = HudStage::Object(scene, "running");
    const platform::GameObject& done = HudStage::Object(scene, "done");
    stage.bus.Fire(StartFightSignal{2, false});
    ASSERT_TRUE(running.ActiveSelf());
    ASSERT_FALSE(done.ActiveSelf());

    stage.bus.Fire(StartFightSignal{2, true});
    EXPECT_FALSE(running.ActiveSelf()) << "the running icon goes when its fight ends";
    EXPECT_TRUE(done.ActiveSelf());
}

TEST_F(HudRules, HeatAtTheLimitKeepsTheBarsColour) {
    const auto& fill = HudStage::Find<platform::Image>(scene, "fill");
    stage.bus.Fire(OverheatUISignal{150});  // the limit: the bar's maximum
    const std::pair<float, float> steps[] = {
        {100, 0.3f},  // the third band
        {150, 0.3f},  // at the limit: unchanged, not the hottest band
        {400, 0.3f},  // above it the slider holds the limit
        {140, 0.4f},  // just below it: the hottest band
        {150, 0.4f},
    };
    for (const auto& [heat, red] : steps) {
        stage.bus.Fire(OverheatUISignal{heat});
        EXPECT_FLOAT_EQ(fill.GetColor().r, red) << "heat " << heat;
    }
}

}  // namespace
}  // namespace hud_testing
