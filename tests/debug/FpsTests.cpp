/*
 * Checks the averaging frame-rate counter, the label that prints it and the key that shows or
 * hides the overlay. The counter is fed frame times directly through Sample, which keeps its
 * arithmetic apart from the world's clock. The display tests run whole frames, with the counter
 * and text on the same object as the display. Key state is shared between tests, so the overlay
 * fixture releases it at the end.
 */
#include "debug/DebugOptions.h"
#include "debug/FpsCounter.h"
#include "debug/FpsDisplay.h"
#include "debug/FpsOverlayToggle.h"

#include "ui/HudStage.h"

#include "platform/input/Keyboard.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

FpsCounter& Counter(testing_support::TestWorld& world, int frameRange) {
    auto& counter = world.Spawn("counter").AddComponent<FpsCounter>();
    counter.frameRange = frameRange;
    return counter;
}

TEST(FpsCounter, ARangeBelowOneAveragesTheLastFrameAlone) {
    for (const int range : {0, -3}) {
        testing_support::TestWorld world;
        FpsCounter& counter = Counter(world, range);
        // The range is corrected when a sample arrives. With a range of 1 the next sample replaces
        // this one outright, so the reading goes from 50 to 20 with no blend of the two.
        counter.Sample(1.0f / 50);
        EXPECT_EQ(counter.frameRange, 1);
        EXPECT_EQ(counter.FPS(), 50);
        counter.Sample(1.0f / 20);
        EXPECT_EQ(counter.FPS(), 20);
    }
}

TEST(FpsCounter, ASteadyRateClimbsOverTheRangeThenHolds) {
    testing_support::TestWorld world;
    FpsCounter& counter = Counter(world, 69);
    std::vector<int> seen;
    for (int frame = 0; frame < 100; ++frame) {
        // The first sample gives 30 / 69 ≈ 0.43, which reads as 0. Index 68 is the 69th sample,
        // the first with every slot filled.
        counter.Sample(1.0f / 30);
        seen.push_back(counter.FPS());
    }
    const int steady = seen.back();
    EXPECT_TRUE(steady == 30 || steady == 29) << steady;
    EXPECT_LT(seen.front(), 1) << "one frame of 69: the rest still count as 0";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]) << i;
    }
    EXPECT_EQ(seen[68], steady) << "full after 69 frames";

    counter.frameRange = 10;
    // Changing the range drops the old samples, so one rate of 30 is spread over ten slots.
    counter.Sample(1.0f / 30);
    EXPECT_EQ(counter.FPS(), steady / 10) << "a new range starts the average again";
}

TEST(FpsCounter, AFrameThatTookNoTimeIsPassedOver) {
    testing_support::TestWorld world;
    FpsCounter& counter = Counter(world, 2);
    // One of two slots is filled, so the reading is 40 / 2 = 20. It must still be 20 after the
    // zero and negative times.
    counter.Sample(1.0f / 40);
    counter.Sample(0);
    counter.Sample(-1);
    EXPECT_EQ(counter.FPS(), 20);
    counter.Sample(1.0f / 40);
    EXPECT_EQ(counter.FPS(), 40) << "the skipped frames took no slot";
    // The raw rate here is about 1e30, far outside the range of int. Converting such a float
    // directly is undefined behaviour in C++, so the counter has to limit it first.
    counter.Sample(1e-30f);
    EXPECT_GT(counter.FPS(), 40) << "a tiny frame time stays a large, defined rate";
}

TEST(FpsDisplay, ShowsTwoDigitsClampedTo69) {
    testing_support::TestWorld world;
    platform::GameObject& object = world.Spawn("fps");
    auto& text = object.AddComponent<platform::Text>();
    object.AddComponent<FpsCounter>();
    auto& display = object.AddComponent<FpsDisplay>();
    // At 120 frames a second, 80 frames take the average past 69, the highest value the label
    // shows.
    world.Frames(80, 1.0f / 120);
    EXPECT_EQ(text.GetText(), "fps: 69");
    EXPECT_EQ(display.Label(7), "fps: 07");
    EXPECT_EQ(display.Label(-4), "fps: 00");
}

TEST(FpsDisplay, WithoutACounterWarnsOnceAndLeavesTheLabel) {
    testing_support::LogCapture log;
    testing_support::TestWorld world;
    platform::GameObject& object = world.Spawn("fps");
    auto& text = object.AddComponent<platform::Text>();
    text.SetText("authored");
    object.AddComponent<FpsDisplay>();
    world.Frames(5);
    EXPECT_EQ(text.GetText(), "authored");
    EXPECT_EQ(log.Texts(spdlog::level::warn).size(), 1u);
}

// The toggle sits on the parent, so it stays active and can still read the key while the overlay
// is hidden.
const char* OverlayScene = R"({"objects": [
    {"id": "debug", "name": "debug", "components": [{"type": "FpsOverlayToggle", "_overlay": {"ref": "overlay"}}],
     "children": [{"id": "overlay", "name": "overlay"}]}]})";

struct Overlay : testing::Test {
    ~Overlay() override { platform::Keyboard::ReleaseAll(); }
    hud_testing::HudStage stage{std::map<std::string, std::string>{{"overlay", OverlayScene}}};
};

TEST_F(Overlay, F2SwitchesTheOverlayOnEachPress) {
    platform::Scene& scene = stage.Load("overlay");
    const platform::GameObject& overlay = hud_testing::HudStage::Object(scene, "overlay");
    EXPECT_FALSE(overlay.ActiveSelf()) << "hidden without --fps";
    // The second row keeps the key down and must not switch again; only the change from released
    // to held does. The fourth row is the second real press and hides the overlay.
    const std::vector<std::pair<bool, bool>> keyAndShown = {
        {true, true}, {true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& [held, shown] : keyAndShown) {
        platform::Keyboard::SetHeld(platform::KeyCode::F2, held);
        stage.world.Frames(1);
        EXPECT_EQ(overlay.ActiveSelf(), shown);
    }
}

TEST_F(Overlay, TheCommandLineFlagShowsItFromTheStart) {
    DebugOptions options{true};
    // Bound before loading, since the overlay's first state is already settled when Load returns.
    stage.project.BindInstance(options);
    platform::Scene& scene = stage.Load("overlay");
    EXPECT_TRUE(hud_testing::HudStage::Object(scene, "overlay").ActiveSelf());
}

}  // namespace
