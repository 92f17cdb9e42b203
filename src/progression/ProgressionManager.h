#pragma once

#include "game/SaveManager.h"
#include "game/Signals.h"
#include "progression/ProgressionConfig.h"

#include "platform/core/Object.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Task.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Implementations::Progression {

// The four upgrades the player buys between levels ("hp", "damage", "fireRate",
// "overheatLimit"): their prices and levels in the preferences, purchases, the
// flags for upgrades the banked money cannot pay, the level counter
// "CounterLevel", and the growth of enemy stats after the level sequence
// started over. A service that lives for the whole run; an Object so that it
// owns the delayed enemy-stat saves it starts.
class ProgressionManager final : public platform::Object {
public:
    static constexpr std::string_view Health = "hp";
    static constexpr std::string_view Damage = "damage";
    static constexpr std::string_view FireRate = "fireRate";
    static constexpr std::string_view OverheatLimit = "overheatLimit";
    static constexpr std::string_view MoneyCount = "MoneyCounter";
    static constexpr std::string_view Price = "Price";
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view Step = "Step";
    static constexpr std::string_view CounterLevelKey = "CounterLevel";
    // The stat order: the index DisableUpgradeButtonSignal carries.
    static constexpr std::array<std::string_view, 4> Stats{Health, Damage, FireRate, OverheatLimit};
    // What the vehicle and the weapons seed each stat with, in stat order.
    static constexpr std::array<int, 4> StatSeeds{300, 25, 150, 150};

    // Subscribes, in this order, LoadingLevelSignalHandler, Upgrade and
    // EnemyCanUpgrade. A service never unsubscribes: it outlives every fire.
    void Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager,
                   ProgressionConfig& progressionConfig);

    // When a level has finished loading: publishes the prices (UpdatePrice),
    // seeds "CounterLevel" to 1 if unset and fires LevelCounterSignal.
    void LoadingLevelSignalHandler(Game::LoadingLevelSignal signal);
    // Fires UpdatePriceSignal for each stat in stat order, seeding an unset
    // price to 100 and level to 1, with an affordability check after each one.
    void UpdatePrice();
    // Fires DisableUpgradeButtonSignal for each stat, in order, whose stored
    // price is above the banked money, and for a "fireRate" at its floor.
    void CheckUograde();
    // Buys one step of signal.key when the banked money pays its price: writes
    // the stat, spends through MoneyCounterSignal (banked before it returns),
    // writes the level and the next price, then fires UpdatePriceSignal and
    // checks affordability. The four writes (stat, money, level, price) are
    // one durable commit, made before UpdatePriceSignal. A stat never seeded
    // reads as its seed (StatSeeds). Nothing happens for an unknown key or a price the
    // money cannot pay. A "fireRate" purchase that would go below the authored
    // floor is refused too: nothing is charged or written and the stat is
    // flagged with DisableUpgradeButtonSignal. All fires are delivered in full
    // before this returns.
    void Upgrade(Game::UpgradeStatSignal signal);
    void EnemyCanUpgrade(Game::EnemyUpgradeSignal signal);

    // An enemy type's stored stat (seeded with startAttributeValue when unset);
    // while growth is on, grown by startAttributeValue * multiply, with the grown
    // value saved 250 ms of game time later.
    float EnemyProgression(std::string_view enemyAttribute, float attribute, float startAttributeValue,
                           float multiply);
    // Waits 250 ms of scaled time, then saves the value; dies with this service.
    platform::Task SaveEnemyAttribute(std::string enemyAttribute, float newAttribute);

    // The price that follows a purchase at `level` for `price`, truncated
    // toward zero from single-precision arithmetic; `price` for an unknown stat.
    static int NextPrice(std::string_view stat, int level, int price);

    std::string DebugName() const override { return "ProgressionManager"; }

private:
    struct Purchase {
        int nextPrice;
        int level;  // the upgrade level reached
    };
    // Upgrade's reads and writes, in one transaction; nullopt when nothing was bought.
    std::optional<Purchase> Buy(std::string_view stat);
    static std::string PriceKey(std::string_view stat);
    static std::string LevelKey(std::string_view stat);
    static bool IsStat(std::string_view key);
    static int StatIndex(std::string_view stat);
    // The stored stat, or its seed when unset or 0 (as its readers reseed it).
    int StatValue(std::string_view stat) const;
    int StatStep(std::string_view stat) const;
    // False when buying one more "fireRate" step would pass the floor.
    bool CanStep(std::string_view stat, int value) const;
    int ReadSeeded(std::string_view key, int defaultValue, int seed);

    Game::SaveManager* _saveManager = nullptr;
    platform::SignalBus* _signalBus = nullptr;
    ProgressionConfig* _progressionConfig = nullptr;
    int _counterLevel = 0;
    bool _enemyCanUpgrade = false;
};

}  // namespace Implementations::Progression
