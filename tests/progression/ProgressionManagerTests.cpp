/*
 * Checks the upgrade service from both ends: the signals that ask it for something and the writes
 * and signals it answers with. Most tests resolve the money service too, because a purchase is
 * paid for by a MoneyCounterSignal that this service takes from the bank. Where order matters, a
 * SignalJournal and the store write into one shared journal, which is cleared after the setup
 * writes. Stats are numbered hp 0, damage 1, fireRate 2 and overheatLimit 3 in the signals that
 * disable an upgrade button. The remaining tests cover the growth of enemy stats and the floor
 * under the fire rate.
 */
#include "progression/ProgressionManager.h"

#include "progression/ProgressionConfig.h"
#include "ProgressionFixture.h"
#include "support/SignalRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace progression_testing;

// One stat's expected prices. The first entry is the seed and each later one is the price after
// one more purchase, so seven entries need six purchases.
struct PriceCurve {
    const char* stat;
    std::array<int, 7> prices;  // at upgrade levels 1 to 7
};

TEST(ProgressionManager, PricesFollowTheirCurvesFromTheSeedsThroughLevelSeven) {
    const PriceCurve curves[] = {
        {"hp", {100, 167, 239, 317, 402, 495, 597}},
        {"damage", {100, 331, 569, 807, 1064, 1321, 1615}},
        {"fireRate", {100, 189, 285, 390, 506, 635, 779}},
        {"overheatLimit", {100, 128, 161, 202, 252, 312, 383}},
    };
    for (const PriceCurve& curve : curves) {
        SCOPED_TRACE(curve.stat);
        ProgressionServices services;
        services.Money();
        services.Set("MoneyCounter", 100000);
        // Six steps of 10 bring this down to 940, far above the floor of 50, so no fire rate
        // purchase is refused on the way.
        services.Set("fireRate", 1000);
        testing_support::SignalRecorder recorder(services.bus);
        // Listening starts before the load, because the load sends the level 1 price that opens
        // each list.
        recorder.Listen<UpdatePriceSignal>();
        services.LevelLoaded();
        for (int purchase = 0; purchase < 6; ++purchase) {
            services.bus.Fire(UpgradeStatSignal{curve.stat});
        }
        std::vector<int> prices;
        std::vector<int> levels;
        for (const UpdatePriceSignal& signal : recorder.All<UpdatePriceSignal>()) {
            // The load announces the prices of all four stats, so the other three are filtered
            // out. One signal from the load and six from purchases make the seven expected
            // entries.
            if (signal.statName == curve.stat) {
                prices.push_back(signal.newPrice);
                levels.push_back(signal.newLevel);
            }
        }
        EXPECT_EQ(prices, std::vector<int>(curve.prices.begin(), curve.prices.end()));
        EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(services.Get(std::string(curve.stat) + "Price"), curve.prices.back());
        EXPECT_EQ(services.Get(std::string(curve.stat) + "PriceLevel"), 7);
    }
}

TEST(ProgressionManager, APurchaseWritesTheStatSpendsThenWritesLevelAndPriceThenAnswersAndChecks) {
    ProgressionServices services;
    SignalJournal signals(services.bus, services.journal);
    services.Money();
    // Enough for one purchase at 100. The 50 left is below the new hp price of 167 and the 100 of
    // the other stats, which is why all four buttons are flagged.
    services.Set("MoneyCounter", 150);
    services.Set("hp", 300);
    services.Set("fireRate", 150);
    for (const char* price : {"hpPrice", "damagePrice", "fireRatePrice", "overheatLimitPrice"}) {
        services.Set(price, 100);
    }
    services.Set("hpPriceLevel", 1);
    services.journal.clear();

    // The journal notes "money -100" the moment it is fired, but the store sees the writes when
    // their batch ends. So the signal stands ahead of "set hp=350", although the stat is written
    // first.
    services.bus.Fire(UpgradeStatSignal{"hp"});

    // The check after the purchase sees 50 banked: nothing is affordable.
    // The four writes are made in this order and reach the store together.
    EXPECT_EQ(services.journal, (Journal{"money -100", "set hp=350", "set MoneyCounter=50", "set hpPriceLevel=2",
                                         "set hpPrice=167", "price true hp 167 2", "disable 0", "disable 1",
                                         "disable 2", "disable 3"}));

    // Lower is better for the fire rate: a purchase takes its step off.
    services.Set("MoneyCounter", 1000);
    services.bus.Fire(UpgradeStatSignal{"fireRate"});
    EXPECT_EQ(services.Get("fireRate"), 140);
}

// A purchase is one durable commit of its four keys, flushed before the
// answer goes out.
TEST(ProgressionManager, APurchaseFlushesOnceAfterItsFourWritesAndBeforeItAnswers) {
    ProgressionServices services;
    SignalJournal signals(services.bus, services.journal);
    services.Money();
    services.Set("MoneyCounter", 1000);
    services.Set("damage", 25);
    services.Set("damagePrice", 100);
    services.Set("damagePriceLevel", 1);
    services.store.journalFlushes = true;
    services.journal.clear();

    services.bus.Fire(UpgradeStatSignal{"damage"});

    // With 900 left, no stat has a stored price out of reach, so no disable line follows the
    // answer.
    EXPECT_EQ(services.journal,
              (Journal{"money -100", "set damage=30", "set MoneyCounter=900", "set damagePriceLevel=2",
                       "set damagePrice=331", "flush", "price true damage 331 2"}));
}

// Nothing of a fresh install is stored yet: the stats read as the seeds the
// vehicle and the weapons would have written.
TEST(ProgressionManager, APurchaseBeforeAnyStatWasSeededStepsFromTheSeed) {
    // The values after one step: hp goes from 300 to 350, damage from 25 to 30, and fireRate down
    // from 150 to 140.
    const std::pair<const char*, int> bought[] = {{"hp", 350}, {"damage", 30}, {"fireRate", 140}, {"overheatLimit", 165}};
    for (const auto& [stat, after] : bought) {
        SCOPED_TRACE(stat);
        ProgressionServices services;
        services.Money();
        services.Set("MoneyCounter", 1000);
        // The load stores prices and price levels but none of the stats, so the purchase still has
        // to fall back on the seed.
        services.LevelLoaded();
        services.bus.Fire(UpgradeStatSignal{stat});
        EXPECT_EQ(services.Get(stat), after);
    }
}

TEST(ProgressionManager, UnknownKeysAndUnaffordablePricesBuyNothing) {
    ProgressionServices services;
    SignalJournal signals(services.bus, services.journal);
    services.Money();
    // One short of the price, the closest amount that must still be refused.
    services.Set("MoneyCounter", 99);
    services.Set("hpPrice", 100);
    services.journal.clear();

    services.bus.Fire(UpgradeStatSignal{"hp"});
    services.bus.Fire(UpgradeStatSignal{"speed"});

    // A refusal for lack of money or for an unknown key leaves no trace at all, not even a disable
    // signal. The message is evaluated only on failure, when the journal has a first entry to
    // print.
    EXPECT_TRUE(services.journal.empty()) << services.journal.front();
}

TEST(ProgressionManager, AFreshInstallLoadSeedsPricesAndFlagsOneMoreStatPerPass) {
    ProgressionServices services;
    SignalJournal signals(services.bus, services.journal);
    services.Money();

    services.LevelLoaded();

    // Nothing is banked, so a price of 100 is out of reach. A check pass follows each seeded price
    // and flags just the stats priced so far, giving 1 + 2 + 3 + 4 = 10 disable lines.
    EXPECT_EQ(services.journal,
              (Journal{// loading begins: the money service empties the pull
                       "set MoneyPull=0",
                       // loading ends: the upgrade service first
                       "set hpPrice=100", "set hpPriceLevel=1", "price false hp 100 1", "disable 0",
                       "set damagePrice=100", "set damagePriceLevel=1", "price false damage 100 1", "disable 0",
                       "disable 1", "set fireRatePrice=100", "set fireRatePriceLevel=1", "price false fireRate 100 1",
                       "disable 0", "disable 1", "disable 2", "set overheatLimitPrice=100",
                       "set overheatLimitPriceLevel=1", "price false overheatLimit 100 1", "disable 0", "disable 1",
                       "disable 2", "disable 3", "set CounterLevel=1", "counter 1",
                       // then the money service
                       "set MoneyPull=0"}));
}

TEST(ProgressionManager, EnemyStatsGrowWhileGrowthIsOnAndAreSaved250MsLater) {
    ProgressionServices services;
    ProgressionManager& upgrades = services.Upgrades();
    const auto stored = [&] { return services.Save().GetParameter("HealthStatSoldier", 0.0f); };

    // Growth off: the first enemy of a type to ask seeds its stored value.
    EXPECT_FLOAT_EQ(upgrades.EnemyProgression("HealthStatSoldier", 0.0f, 100.0f, 1.33f), 100.0f);
    EXPECT_FLOAT_EQ(stored(), 100.0f);

    services.bus.Fire(EnemyUpgradeSignal{true});
    // Growth adds 100 * 1.33 = 133 to the stored value and returns the sum at once, while the save
    // follows later.
    EXPECT_FLOAT_EQ(upgrades.EnemyProgression("HealthStatSoldier", 0.0f, 100.0f, 1.33f), 233.0f);
    services.world.RunFor(0.1);
    EXPECT_FLOAT_EQ(stored(), 100.0f);
    // Within the delay every request grows from the same stored value.
    EXPECT_FLOAT_EQ(upgrades.EnemyProgression("HealthStatSoldier", 0.0f, 100.0f, 1.33f), 233.0f);
    // Now 0.3 s after the first request but 0.2 s after the second. The value is already stored,
    // so the second request did not restart the delay.
    services.world.RunFor(0.2);
    EXPECT_FLOAT_EQ(stored(), 233.0f);
    // The step is again 133, taken from the base of 100 and not from the grown value: 233 + 133 =
    // 366.
    EXPECT_FLOAT_EQ(upgrades.EnemyProgression("HealthStatSoldier", 0.0f, 100.0f, 1.33f), 366.0f);
    services.world.RunFor(0.3);
    EXPECT_FLOAT_EQ(stored(), 366.0f);

    services.bus.Fire(EnemyUpgradeSignal{false});
    // With growth off the stored value comes back unchanged. The base of 100 matters only while
    // nothing is stored.
    EXPECT_FLOAT_EQ(upgrades.EnemyProgression("HealthStatSoldier", 0.0f, 100.0f, 1.33f), 366.0f);
}

TEST(ProgressionConfig, StepsByKeyAndAFireRateFloorOfOneStepUnlessAuthored) {
    const ProgressionConfig unset({{"fireRateStep", 10}});
    EXPECT_EQ(unset.GetStat("fireRateStep"), 10);
    // A step that is not in the table reads as 0.
    EXPECT_EQ(unset.GetStat("hpStep"), 0);
    EXPECT_EQ(unset.FireRateFloor(), 10);
    EXPECT_EQ(ProgressionConfig({{"fireRateStep", 10}}, 50).FireRateFloor(), 50);
}

// The pack's tuning: "fireRateStep" 10 and a floor of 50 milliseconds.
TEST(ProgressionManager, AFireRatePurchaseThatWouldPassTheFloorIsRefusedAndFlagged) {
    struct Case {
        int fireRate;
        bool bought;
        int after;
    };
    // A purchase may land on the floor but not below it: 60 - 10 = 50 is sold, while 55 - 10 = 45
    // is refused although 55 is still above the floor. A rate of 0 means the key is left unset, so
    // the step is taken from the seed: 150 - 10 = 140.
    for (const Case& c : {Case{60, true, 50}, Case{55, false, 55}, Case{50, false, 50}, Case{0, true, 140}}) {
        SCOPED_TRACE(c.fireRate);
        ProgressionServices services;
        SignalJournal signals(services.bus, services.journal);
        services.Money();
        services.Set("MoneyCounter", 1000);
        services.Set("fireRatePrice", 100);
        services.Set("fireRatePriceLevel", 1);
        if (c.fireRate != 0) {
            services.Set("fireRate", c.fireRate);
        }
        services.journal.clear();

        services.bus.Fire(UpgradeStatSignal{"fireRate"});

        EXPECT_EQ(services.Get("fireRate"), c.after);
        if (c.bought) {
            EXPECT_EQ(services.Get("MoneyCounter"), 900);
        } else {
            // The whole journal is compared, so a refusal must spend nothing and write nothing.
            // Its one effect is the flag for button 2, the fire rate.
            EXPECT_EQ(services.journal, Journal{"disable 2"});
        }
    }
}

// Plenty of money: only the floor can make the fire rate unbuyable, and a
// load shows that before anyone presses the button.
TEST(ProgressionManager, AFireRateAtItsFloorIsFlaggedWhenTheLevelLoads) {
    // The same limit as for a purchase: 50 and 55 have no room for a step of 10, while 60 can
    // still go down to 50.
    for (const auto& [fireRate, flagged] : {std::pair{50, true}, std::pair{55, true}, std::pair{60, false}}) {
        SCOPED_TRACE(fireRate);
        ProgressionServices services;
        services.Money();
        services.Set("MoneyCounter", 100000);
        services.Set("fireRate", fireRate);
        testing_support::SignalRecorder recorder(services.bus);
        recorder.Listen<DisableUpgradeButtonSignal>();
        services.LevelLoaded();
        std::vector<int> indices;
        for (const DisableUpgradeButtonSignal& signal : recorder.All<DisableUpgradeButtonSignal>()) {
            indices.push_back(signal.disableButton);
        }
        // One flag per check pass: one pass per stat.
        EXPECT_EQ(indices, flagged ? std::vector<int>(4, 2) : std::vector<int>{});
    }
}

}  // namespace
