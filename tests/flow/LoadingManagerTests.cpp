/*
 * Checks how the loader turns a level name into scene loads: the progress bar, the loading
 * signals, the sound, the order in which scenes leave and enter, and the handling of unknown
 * names, failed scenes and overlapping requests. The first test feeds the progress routine
 * operations it controls by hand, while the others go through LoadScene and step the stage. Two
 * records are compared: the scene log, which notes entering and leaving, and the loading signals,
 * false at the start of a load and true at its end. The scene log is reached through a static
 * call, so tests clear it to look at one load alone.
 */
#include "flow/FlowStage.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using flow_testing::FlowStage;
using flow_testing::ScenePresence;
using Log = std::vector<std::string>;

TEST(LoadingManager, TheBarShowsTheCombinedProgressOfTheLevelsScenes) {
    FlowStage stage;
    stage.Screens().ShowScreen<Implementations::UI::LoadingScreen>().Forget();
    ASSERT_TRUE(stage.world.RunUntil([&] { return stage.LoadingScreenShown(); }, 20));
    auto& screen = *stage.LoadingScreen();

    // The second of three scenes, half loaded.
    auto load = std::make_shared<platform::SceneOperation>();
    load->SetProgress(0.5f);
    // The last two arguments are the number of scenes and the bar position where this scene
    // starts. The bar shows start + progress / count, here 1/3 + 0.5/3 = 0.5.
    auto progress = stage.Loader().SetProgressScene(screen, load, 3, 1.0f / 3);
    // No frame has run yet, so the first value must be written during the call itself. Later
    // changes are picked up frame by frame.
    EXPECT_FLOAT_EQ(FlowStage::Bar(screen), 0.5f);
    load->SetProgress(0.75f);
    stage.world.Frames(1);
    EXPECT_FLOAT_EQ(FlowStage::Bar(screen), 1.0f / 3 + 0.75f / 3);
    EXPECT_FALSE(progress.IsDone());
    load->Succeed();
    stage.world.Frames(1);
    EXPECT_TRUE(progress.IsDone());
    EXPECT_FLOAT_EQ(FlowStage::Bar(screen), 1.0f / 3 + 0.75f / 3) << "success is not driven onto the bar";

    // A failed load ends the wait too, so the loader can go on.
    auto failed = std::make_shared<platform::SceneOperation>();
    auto waiting = stage.Loader().SetProgressScene(screen, failed, 2, 0);
    failed->Fail("gone");
    stage.world.Frames(1);
    EXPECT_TRUE(waiting.IsDone());
}

TEST(LoadingManager, EachSceneOfARealLoadFillsItsOwnThirdOfTheBar) {
    // "Three" loads scenes A, B and C: scene i moves the bar from i/3 on by
    // its own progress over 3, so the halfway mark of each is seen in turn.
    FlowStage stage;
    stage.Loader().LoadScene("Three");
    std::vector<float> bar;
    while (stage.Loader().IsLoading()) {
        if (Implementations::UI::LoadingScreen* screen = stage.LoadingScreen()) {
            // Only changes are noted, which leaves one entry for each step of the bar however many
            // frames it rests there.
            if (bar.empty() || bar.back() != FlowStage::Bar(*screen)) {
                bar.push_back(FlowStage::Bar(*screen));
            }
        }
        stage.world.Frames(1);
        // Ends the test if the bar keeps changing without the load coming to an end.
        ASSERT_LT(bar.size(), 100u);
    }
    for (int scene = 0; scene < 3; ++scene) {
        // Gives 1/6, 1/2 and 5/6 for the three scenes. The search compares floats exactly, so this
        // expression has to round to the very value the loader writes.
        const float halfway = static_cast<float>(scene) / 3 + 0.5f / 3;
        EXPECT_NE(std::find(bar.begin(), bar.end(), halfway), bar.end()) << "scene " << scene;
    }
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    // The bar stops short of 1 because the success of the last scene is not written to it.
    EXPECT_LT(bar.back(), 1.0f);
}

TEST(LoadingManager, FirstLoadStartsTheSoundLaterLoadsUnloadTheOldScenesInOrder) {
    FlowStage stage;
    stage.Loader().LoadScene("Three");
    // The start signal is sent within the LoadScene call, before any frame has run.
    EXPECT_EQ(stage.LoadingSignals(), (std::vector<bool>{false}));
    ASSERT_TRUE(stage.world.RunUntil([&] { return stage.LoadingScreenShown(); }, 20));
    EXPECT_TRUE(stage.Sound().IsListed("UI loading screen"));
    ASSERT_TRUE(stage.Settle());
    EXPECT_EQ(ScenePresence::Log(), (Log{"enter A", "enter B", "enter C"}));
    EXPECT_EQ(stage.LoadingSignals(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(stage.LoadingScreenShown());
    ASSERT_TRUE(stage.SoundSettled()) << "the loader stops the sound it started";

    ScenePresence::Log().clear();
    stage.Loader().LoadScene("Two");
    ASSERT_TRUE(stage.world.RunUntil([&] { return stage.LoadingScreenShown(); }, 20));
    EXPECT_FALSE(stage.Sound().IsListed("UI loading screen"));
    ASSERT_TRUE(stage.Settle());
    // All old scenes leave, in the order they were loaded, before the first new one enters.
    EXPECT_EQ(ScenePresence::Log(), (Log{"leave A", "leave B", "leave C", "enter D", "enter E"}));
    // The recorder was not cleared between the loads, so both start and end pairs are expected.
    EXPECT_EQ(stage.LoadingSignals(), (std::vector<bool>{false, true, false, true}));
}

TEST(LoadingManager, ALevelWithoutScenesUnloadsTheOldOneAndFinishesAtOnce) {
    FlowStage stage;
    stage.Loader().LoadScene("Two");
    ASSERT_TRUE(stage.Settle());
    ScenePresence::Log().clear();

    // "Empty" is in the table but lists no scenes, which differs from an unknown name: the load is
    // accepted, sends both signals and becomes the current one.
    stage.Loader().LoadScene("Empty");
    ASSERT_TRUE(stage.Settle());
    EXPECT_EQ(ScenePresence::Log(), (Log{"leave D", "leave E"}));
    EXPECT_EQ(stage.LoadingSignals(), (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(stage.LoadingScreenShown());
    EXPECT_TRUE(stage.Loader().CurrentLoadingData()->LoadingParameters().empty());
}

TEST(LoadingManager, ANameOutsideTheTableIsRefusedAndChangesNothing) {
    FlowStage stage;
    stage.Loader().LoadScene("Two");
    ASSERT_TRUE(stage.Settle());
    ScenePresence::Log().clear();
    // Drops the signals of the first load, so that an empty list below means the refused request
    // sent none.
    stage.recorder->Clear();

    testing_support::LogCapture logs;
    stage.Loader().LoadScene("Level 99");
    // Gives a delayed effect ten frames to show itself before the checks that nothing happened.
    stage.world.Frames(10);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors().front().find("\"Level 99\""), std::string::npos) << logs.Errors().front();
    EXPECT_TRUE(stage.LoadingSignals().empty());
    EXPECT_TRUE(ScenePresence::Log().empty());
    EXPECT_FALSE(stage.LoadingScreenShown());
    EXPECT_FALSE(stage.Loader().IsLoading());
}

TEST(LoadingManager, AFailedSceneIsSkippedAndTheLoadStillFinishes) {
    FlowStage stage;
    testing_support::LogCapture logs;
    stage.Loader().LoadScene("Broken");
    ASSERT_TRUE(stage.Settle());
    EXPECT_TRUE(logs.Contains("failed to load and is skipped")) << "one line names the skipped scene";
    EXPECT_EQ(ScenePresence::Log(), (Log{"enter C"}));
    EXPECT_EQ(stage.LoadingSignals(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(stage.LoadingScreenShown());
    EXPECT_TRUE(stage.SoundSettled());

    // The failed scene is not loaded, so leaving the level passes over it.
    ScenePresence::Log().clear();
    stage.Loader().LoadScene("Two");
    ASSERT_TRUE(stage.Settle());
    EXPECT_EQ(ScenePresence::Log(), (Log{"leave C", "enter D", "enter E"}));
}

TEST(LoadingManager, RequestsDuringALoadWaitAndTheNewestWins) {
    FlowStage stage;
    stage.Loader().LoadScene("Three");
    stage.Loader().LoadScene("Two");
    stage.Loader().LoadScene("Empty");
    EXPECT_EQ(stage.LoadingSignals(), (std::vector<bool>{false})) << "a waiting request starts nothing yet";
    ASSERT_TRUE(stage.Settle());
    // "Three" is not cut short by the newer requests. "Empty" replaces "Two" while waiting, so D
    // and E never enter, and three requests produce only two pairs of signals.
    EXPECT_EQ(ScenePresence::Log(), (Log{"enter A", "enter B", "enter C", "leave A", "leave B", "leave C"}));
    EXPECT_EQ(stage.LoadingSignals(), (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(stage.Loader().CurrentLoadingData()->LoadingParameters().empty());
}

}  // namespace
