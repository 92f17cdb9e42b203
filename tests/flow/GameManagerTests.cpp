/*
 * Drives the game manager on a full stage and checks what a win or a loss does to the saved level,
 * the counters, the money, the screens and the loading sound. Results arrive as a signal on the
 * bus, except in the first test, which calls the level step directly. Effects are read back from
 * the save data, the recorded signals, the captured log and the live screens. Loading and showing
 * screens take several frames, so the tests let a load settle before they fire a result that
 * should count, and then step the world until the screen appears.
 */
#include "flow/FlowStage.h"

#include "ui/LoseScreen.h"
#include "ui/WinScreen.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using flow_testing::FlowStage;
using Implementations::Game::GameplayResultSignal;

// Returns the first live screen of the wanted type, or null when there is none, so it can serve as
// the condition while frames are being run. The pointer is not owned.
template <class T>
T* LiveScreen(FlowStage& stage) {
    for (Implementations::UI::UIScreen* screen : stage.Screens().LiveScreens()) {
        if (auto* found = dynamic_cast<T*>(screen)) {
            return found;
        }
    }
    return nullptr;
}

// A level below the count moves up by one, so 4 of 5 gives 5. At or above the count it goes back
// to 1, so 5 of 5 gives 1, and so does 2 of 0. CounterLevel does not wrap and goes from 7 to 8 in
// all three cases.
TEST(GameManager, AWinAdvancesTheLevelAndWrapsAfterTheLastWithEnemyGrowth) {
    struct Case {
        int levelCount;  // 0 reads like an unset "LevelCount"
        int current;
        int next;
        bool wraps;
    };
    for (const Case c : {Case{5, 4, 5, false}, Case{5, 5, 1, true}, Case{0, 2, 1, true}}) {
        SCOPED_TRACE("LevelCount " + std::to_string(c.levelCount) + ", CurrentLevel " + std::to_string(c.current));
        // A new stage for each case keeps the recorder free of signals from the case before.
        FlowStage stage;
        stage.Save().SaveForceParameter("LevelCount", c.levelCount);
        stage.Save().SaveForceParameter("CurrentLevel", c.current);
        stage.Save().SaveForceParameter("CounterLevel", 7);
        stage.Game().IncreaseCurrentLevel();
        // The fallback of -1 is a value no case expects, so a missing entry cannot pass as a
        // correct one.
        EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", -1), c.next);
        EXPECT_EQ(stage.Save().GetParameter("CounterLevel", -1), 8);
        const auto upgrades = stage.recorder->All<Implementations::Game::EnemyUpgradeSignal>();
        // This must stop the test on a mismatch, because front() below needs an element.
        ASSERT_EQ(upgrades.size(), c.wraps ? 1u : 0u);
        if (c.wraps) {
            EXPECT_TRUE(upgrades.front().canUpgrade);
        }
    }
}

TEST(GameManager, ALossReportsTheLevelShowsTheLoseScreenAndReloadsItWithTheLoadingSound) {
    FlowStage stage;
    stage.Save().SaveForceParameter("LevelCount", 3);
    stage.Save().SaveForceParameter("CurrentLevel", 3);
    stage.Game().LoadCurrentLevel();
    ASSERT_TRUE(stage.Settle());
    // The first load plays the loading sound too. It has to be over here, or the check after the
    // restart could see the old sound instead of a new one.
    ASSERT_TRUE(stage.SoundSettled());

    // Capturing starts after the first load, so the "Level started Level 3" line below can only
    // come from the restart.
    testing_support::LogCapture logs;
    stage.bus.Fire(GameplayResultSignal{false});
    EXPECT_TRUE(logs.Contains("Level finished Level 3, result False"));
    EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", -1), 3);
    ASSERT_TRUE(stage.world.RunUntil([&] { return LiveScreen<Implementations::UI::LoseScreen>(stage) != nullptr; }, 60));
    stage.world.Frames(1);  // the hide handler is attached once the screen is shown

    LiveScreen<Implementations::UI::LoseScreen>(stage)->OnRestartLevelClick();
    EXPECT_TRUE(stage.Sound().IsListed("UI loading screen"));
    EXPECT_TRUE(logs.Contains("Level started Level 3"));
    // A load sends false when it begins and true when it ends, so a last value of false means that
    // the restart is under way.
    EXPECT_EQ(stage.LoadingSignals().back(), false);
}

TEST(GameManager, AWinReportsThePlayedLevelBeforeAdvancingAndClosingLoadsTheNext) {
    FlowStage stage;
    // With a count of 8, winning level 6 leads to 7 and does not wrap. The log must still name
    // level 6 although the save already holds 7.
    stage.Save().SaveForceParameter("LevelCount", 8);
    stage.Save().SaveForceParameter("CurrentLevel", 6);
    stage.Game().LoadCurrentLevel();
    ASSERT_TRUE(stage.Settle());
    ASSERT_TRUE(stage.SoundSettled());

    testing_support::LogCapture logs;
    stage.bus.Fire(GameplayResultSignal{true});
    EXPECT_TRUE(logs.Contains("Level finished Level 6, result True"));
    EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", -1), 7);
    ASSERT_TRUE(stage.world.RunUntil([&] { return LiveScreen<Implementations::UI::WinScreen>(stage) != nullptr; }, 60));
    stage.world.Frames(1);

    LiveScreen<Implementations::UI::WinScreen>(stage)->OnNextLevelClick();
    // The game's table ends at level 6, so the loader refuses "Level 7" by
    // name, and a level that never loads is not reported as started.
    EXPECT_TRUE(logs.Contains("\"Level 7\" is not in the level table"));
    EXPECT_FALSE(logs.Contains("Level started Level 7"));
    EXPECT_FALSE(stage.Sound().IsListed("UI loading screen"));
}

TEST(GameManager, ResultsCountOnlyOncePerLoadedLevelForTheCountersAndTheMoney) {
    // One latch rules both receivers: a result before any level loaded or
    // while one loads moves no counter and banks no money; of the results
    // after a level loaded only the first does.
    FlowStage stage;
    stage.Save().SaveForceParameter("LevelCount", 3);
    const auto money = [&] { return stage.Save().GetParameter("MoneyCounter", 0); };
    stage.bus.Fire(GameplayResultSignal{true});  // before any level has loaded
    EXPECT_EQ(stage.Save().GetParameter("CounterLevel", 0), 0);
    EXPECT_EQ(money(), 0);

    stage.Save().SaveForceParameter("CurrentLevel", 1);
    stage.Game().LoadCurrentLevel();
    // Makes sure that the next result really falls within the load, since a load that had already
    // finished would make it count.
    ASSERT_TRUE(stage.Loader().IsLoading());
    stage.bus.Fire(GameplayResultSignal{true});  // while it loads
    EXPECT_EQ(money(), 0);
    ASSERT_TRUE(stage.Settle());
    const int counter = stage.Save().GetParameter("CounterLevel", 0);
    ASSERT_EQ(counter, 1);  // seeded by the upgrade service as the level loaded
    EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", 0), 1);

    // Only the first of these three may count. The closing loss differs in kind, so it also shows
    // that the latch does not depend on the result.
    stage.bus.Fire(GameplayResultSignal{true});
    stage.bus.Fire(GameplayResultSignal{true});
    stage.bus.Fire(GameplayResultSignal{false});
    EXPECT_EQ(stage.Save().GetParameter("CounterLevel", 0), counter + 1);
    EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", 0), 2);
    // With a counter of 1 this comes to 25 + 95 + 25 = 145, paid once.
    EXPECT_EQ(money(), 25 * counter + 95 + 25 * counter);
    // A lose screen would need some frames to appear, so its absence means something only after
    // waiting.
    stage.world.Frames(30);
    EXPECT_EQ(LiveScreen<Implementations::UI::LoseScreen>(stage), nullptr);
}

}  // namespace
