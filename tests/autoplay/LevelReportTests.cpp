/*
 * Feeds a level report hand-fired signals, a hand-set clock and an in-memory store, so its text
 * can be compared exactly. Poll returns the number of results reported so far.
 */
#include "autoplay/LevelReport.h"

#include "game/SaveManager.h"
#include "game/Signals.h"

#include "platform/core/Clock.h"
#include "platform/di/Container.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace Implementations::Game;

TEST(LevelReport, PrintsOneLinePerResultWithTheLevelTimeKillsAndMoney) {
    platform::SignalBus bus;
    platform::MemoryPreferencesStore store;
    platform::Container project;
    platform::Clock clock;
    std::ostringstream out;
    Implementations::Autoplay::LevelReport report(bus, project, clock, out);
    EXPECT_EQ(report.Poll(), 0) << "nothing declared yet: it waits";

    bus.Declare<SaveParameterSignal>();
    bus.Declare<LevelStartedSignal>();
    bus.Declare<AimShotSignal>();
    bus.Declare<GameplayResultSignal>();
    SaveManager save;
    save.Construct(bus, store);
    project.BindInstance(save);
    // Polled once the signals are declared and the save manager is bound, but before any signal
    // fires; the count is still zero.
    EXPECT_EQ(report.Poll(), 0);

    save.SaveForceParameter("CurrentLevel", 3);
    clock.time = 10.0;
    bus.Fire(LevelStartedSignal{});
    bus.Fire(AimShotSignal{AimShotSignal::ShootResult::Kill, {}});
    bus.Fire(AimShotSignal{AimShotSignal::ShootResult::Hit, {}});
    bus.Fire(AimShotSignal{AimShotSignal::ShootResult::Kill, {}});
    // The level started at 10.0, so ending at 52.5 gives the 42.5 s in the line. Of the three
    // shots, the Hit is not counted.
    clock.time = 52.5;
    save.SaveForceParameter("MoneyPull", 300);
    save.SaveForceParameter("MoneyCounter", 900);
    bus.Fire(GameplayResultSignal{true});
    EXPECT_EQ(report.Poll(), 1);
    EXPECT_EQ(out.str(), "level 3: won in 42.5 s, 2 kills, 300 money earned, 900 banked\n");

    // The next level counts its own kills; a loss says so.
    bus.Fire(LevelStartedSignal{});
    // Clock and store are untouched since the first result, hence 0.0 s and the same level and
    // money.
    bus.Fire(GameplayResultSignal{false});
    EXPECT_EQ(report.Poll(), 2);
    EXPECT_EQ(report.LastLine(), "level 3: lost in 0.0 s, 0 kills, 300 money earned, 900 banked");
}

}  // namespace
