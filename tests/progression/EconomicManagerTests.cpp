/*
 * Checks how money moves between two saved values: MoneyPull, what the current level has earned,
 * and MoneyCounter, what is banked. Each test builds its own ProgressionServices, calls Money() so
 * that the money service exists and listens, and then drives it through signals on the shared bus.
 * The outcome is read back from the save, from recorded MoneyUICounterSignal values, from label
 * texts, or from the journal where the order of writes matters. A load comes before a result,
 * since it empties the pull and lets one more result through.
 */
#include "progression/EconomicManager.h"

#include "game/LevelResult.h"
#include "progression/MoneyPanel.h"
#include "ProgressionFixture.h"
#include "support/SignalRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace progression_testing;

// Collects the recorded totals in the order they were sent. Despite the field's name, changeMoney
// in this signal carries the whole amount to show, not the difference.
std::vector<int> Totals(const testing_support::SignalRecorder& recorder) {
    std::vector<int> totals;
    for (const MoneyUICounterSignal& signal : recorder.All<MoneyUICounterSignal>()) {
        totals.push_back(signal.changeMoney);
    }
    return totals;
}

TEST(EconomicManager, ALevelResultBanksThePullAndAReward) {
    struct Case {
        int counterLevel;  // 0: a fresh install, seeded while the level loads
        int pull;
        bool won;
        int banked;
    };
    // The reward is 95 plus 25 per level for a loss or 50 per level for a win, and the pull comes
    // on top. At level 4 with 50 in the pull, a loss banks 50 + 25 * 4 + 95 = 245 and a win 50 +
    // 50 * 4 + 95 = 345. Level 0 is seeded to 1, which gives 120 and 145.
    const Case cases[] = {{0, 0, false, 120}, {0, 0, true, 145}, {4, 50, false, 245}, {4, 50, true, 345}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CounterLevel " << c.counterLevel << ", won " << c.won);
        ProgressionServices services;
        services.Money();
        if (c.counterLevel != 0) {
            services.Set("CounterLevel", c.counterLevel);
        }
        testing_support::SignalRecorder recorder(services.bus);
        recorder.Listen<MoneyUICounterSignal>();
        services.LevelLoaded();
        // The pull is filled after the load, because loading would set it back to zero.
        if (c.pull != 0) {
            services.bus.Fire(MoneyCounterSignal{c.pull});
        }

        services.bus.Fire(GameplayResultSignal{c.won});

        EXPECT_EQ(services.Get("MoneyCounter"), c.banked);
        // The bank started empty, so the level's earnings and the banked total are the same number
        // here. The next test starts from 200 and tells the two apart.
        EXPECT_EQ(services.Get("MoneyPull"), c.banked);
        EXPECT_EQ(recorder.Last<MoneyUICounterSignal>().changeMoney, c.banked);
    }
}

// Real services made through the container, as the composition root makes them.
// A crash between the two writes must not bank money that the result screen
// then never shows, or the other way round: one flush after both.
TEST(EconomicManager, ALevelResultCommitsTheBankedMoneyAndTheEarningsTogether) {
    ProgressionServices services;
    services.Money();
    services.Set("MoneyCounter", 200);
    services.LevelLoaded();
    // Flushes are noted and the journal emptied after the load, so the seeding writes stay out of
    // the comparison.
    services.store.journalFlushes = true;
    services.journal.clear();

    services.bus.Fire(GameplayResultSignal{false});

    EXPECT_EQ(services.journal, (Journal{"set MoneyCounter=320", "set MoneyPull=120", "flush"}));
}

// Every receiver of a result writes inside the sender's batch: the money and
// whatever else the result moves (the level counters) share one commit.
TEST(EconomicManager, AResultSentAsALevelResultCommitsEveryReceiversWritesTogether) {
    ProgressionServices services;
    services.Money();
    services.LevelLoaded();
    struct CounterMover {
        SaveManager* save;
        void Moved(GameplayResultSignal /*signal*/) { save->SaveForceParameter("CounterLevel", 2); }
    } mover{&services.Save()};
    // Subscribed after Money() has made the money service, so the counter's write is expected
    // behind the two money writes. The reward still uses level 1: 50 * 1 + 95 = 145.
    services.bus.Subscribe<GameplayResultSignal>(mover, &CounterMover::Moved);
    services.store.journalFlushes = true;
    services.journal.clear();

    SendLevelResult(services.bus, services.Save(), true);
    services.bus.Unsubscribe<GameplayResultSignal>(mover, &CounterMover::Moved);

    EXPECT_EQ(services.journal,
              (Journal{"set MoneyCounter=145", "set MoneyPull=145", "set CounterLevel=2", "flush"}));
}

TEST(EconomicManager, HearsTheEndOfLoadingAfterTheUpgradeServiceHasSeededTheLevelCounter) {
    ProgressionServices services;
    services.Money();

    services.LevelLoaded();

    const Journal& journal = services.journal;
    // The position of the seed splits the journal in two, so each emptying of the pull can be
    // counted on its own side of it.
    const auto seeded = std::find(journal.begin(), journal.end(), "set CounterLevel=1");
    ASSERT_NE(seeded, journal.end());
    // The pull is emptied once as loading begins and once after the seed.
    EXPECT_EQ(std::count(journal.begin(), seeded, "set MoneyPull=0"), 1);
    EXPECT_EQ(std::count(seeded, journal.end(), "set MoneyPull=0"), 1);
    services.bus.Fire(GameplayResultSignal{false});
    EXPECT_EQ(services.Get("MoneyCounter"), 25 * 1 + 95);
}

TEST(EconomicManager, KillRewardsWaitInThePullWhilePurchasesAreBankedAtOnce) {
    ProgressionServices services;
    EconomicManager& money = services.Money();
    // The container's initialisation pass may call it again; nothing doubles.
    EXPECT_NO_THROW(money.Initialize());
    services.Set("MoneyCounter", 200);
    testing_support::SignalRecorder recorder(services.bus);
    recorder.Listen<MoneyUICounterSignal>();
    services.LevelLoaded();

    services.bus.Fire(MoneyCounterSignal{10});
    services.bus.Fire(MoneyCounterSignal{15});
    // Shown totals are bank plus pull: 200 + 10 = 210, then 225. The bank itself keeps its 200
    // until a result arrives.
    EXPECT_EQ(Totals(recorder), (std::vector<int>{210, 225}));
    EXPECT_EQ(services.Get("MoneyCounter"), 200);

    services.LevelLoaded();  // the unbanked pull is lost with the level
    services.Set("MoneyCounter", 150);
    // A negative amount is a purchase and leaves the bank directly: 150 - 100 = 50. Had the old
    // pull of 25 survived the load, the shown total would be 75.
    services.bus.Fire(MoneyCounterSignal{-100});
    EXPECT_EQ(recorder.Last<MoneyUICounterSignal>().changeMoney, 50);
    EXPECT_EQ(services.Get("MoneyCounter"), 50);
}

TEST(EconomicManager, OnlyTheFirstResultAfterALevelLoadedIsBanked) {
    ProgressionServices services;
    services.Money();
    services.Set("CounterLevel", 2);
    services.LevelLoaded();
    services.bus.Fire(GameplayResultSignal{true});
    const int afterWin = services.Get("MoneyCounter");
    ASSERT_EQ(afterWin, 50 * 2 + 95);

    // Created after the first result, so the count of zero below covers just the repeated ones.
    testing_support::SignalRecorder recorder(services.bus);
    recorder.Listen<MoneyUICounterSignal>();
    services.bus.Fire(GameplayResultSignal{true});
    services.bus.Fire(GameplayResultSignal{false});
    EXPECT_EQ(services.Get("MoneyCounter"), afterWin);
    EXPECT_EQ(services.Get("MoneyPull"), afterWin);
    EXPECT_EQ(recorder.Count<MoneyUICounterSignal>(), 0u);

    // A new load lets one more result through. The level counter is still 2, so the loss adds 25 *
    // 2 + 95 = 145 to the 195 already banked.
    services.LevelLoaded();
    services.bus.Fire(GameplayResultSignal{false});
    EXPECT_EQ(services.Get("MoneyCounter"), afterWin + 25 * 2 + 95);
}

TEST(MoneyPanel, ShowsTheBankedMoneyOnEveryLabelWhenANewOneStartsAndEveryTotalAfter) {
    ProgressionServices services;
    services.Money();
    services.Set("MoneyCounter", 75);
    const platform::Build build = services.library->BuildSceneText("labels.json", R"({"objects": [
        {"id": "old", "components": [{"type": "Text", "id": "oldText"},
                                     {"type": "MoneyPanel", "_moneyCounter": {"ref": "oldText"}}]},
        {"id": "new", "components": [{"type": "Text", "id": "newText"},
                                     {"type": "MoneyPanel", "_moneyCounter": {"ref": "newText"}}]}]})",
                                                                   services.world.scene);
    // The panels get their services before they are spawned, so these are in place when the first
    // frame starts them.
    for (platform::Component* component : build.components) {
        services.project.InjectDynamic(*component);
    }
    platform::GameObject& oldLabel = *build.roots[0];
    platform::GameObject& newLabel = *build.roots[1];
    const auto shown = [](const platform::GameObject& label) {
        return label.GetComponent<platform::Text>()->GetText();
    };
    services.world.scene.Spawn(oldLabel);
    services.world.Frames(1);
    EXPECT_EQ(shown(oldLabel), "75");

    // This changes the save without firing a money signal. The old label can therefore reach 90
    // only through the total sent out when the new panel starts.
    services.Set("MoneyCounter", 90);
    services.world.scene.Spawn(newLabel);
    services.world.Frames(1);
    EXPECT_EQ(shown(newLabel), "90");
    EXPECT_EQ(shown(oldLabel), "90");

    // No frame runs between the signal and the checks, so both labels have to change while the
    // signal is being handled. The 5 is still in the pull: 90 + 5 = 95.
    services.bus.Fire(MoneyCounterSignal{5});
    EXPECT_EQ(shown(oldLabel), "95");
    EXPECT_EQ(shown(newLabel), "95");
}

}  // namespace
