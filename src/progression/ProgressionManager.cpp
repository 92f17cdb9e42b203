#include "progression/ProgressionManager.h"

#include "platform/tasks/Waits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Implementations::Progression {

namespace {

constexpr int SeedPrice = 100;
constexpr int SeedLevel = 1;
constexpr int EnemySaveDelayMs = 250;

}  // namespace

void ProgressionManager::Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager,
                                   ProgressionConfig& progressionConfig) {
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _progressionConfig = &progressionConfig;
    _signalBus->Subscribe<Game::LoadingLevelSignal>(*this, &ProgressionManager::LoadingLevelSignalHandler);
    _signalBus->Subscribe<Game::UpgradeStatSignal>(*this, &ProgressionManager::Upgrade);
    _signalBus->Subscribe<Game::EnemyUpgradeSignal>(*this, &ProgressionManager::EnemyCanUpgrade);
}

void ProgressionManager::LoadingLevelSignalHandler(Game::LoadingLevelSignal signal) {
    if (!signal.isCompleted) {
        return;
    }
    UpdatePrice();
    // The money service reads "CounterLevel" right after this handler for the
    // level reward, so the seed must be written here, before it runs.
    _counterLevel = ReadSeeded(CounterLevelKey, _counterLevel, 1);
    _signalBus->Fire(Game::LevelCounterSignal{_counterLevel});
}

void ProgressionManager::UpdatePrice() {
    for (const std::string_view stat : Stats) {
        const int price = ReadSeeded(PriceKey(stat), 0, SeedPrice);
        int level = _saveManager->GetParameter(LevelKey(stat), 0);
        if (level == 0) {
            _saveManager->SaveForceParameter(LevelKey(stat), SeedLevel);
            level = SeedLevel;
        }
        _signalBus->Fire(Game::UpdatePriceSignal{false, std::string(stat), price, level});
        // Checked after every stat: prices not seeded yet read 0 and pass, so
        // the flags grow one stat per pass on a fresh install.
        CheckUograde();
    }
}

void ProgressionManager::CheckUograde() {
    const int money = _saveManager->GetParameter(MoneyCount, 0);
    for (int index = 0; index < static_cast<int>(Stats.size()); ++index) {
        const std::string_view stat = Stats[static_cast<std::size_t>(index)];
        // A fire rate already at its floor cannot be bought whatever the money,
        // so it is flagged from the first check, not only once a purchase fails.
        if (money < _saveManager->GetParameter(PriceKey(stat), 0) || !CanStep(stat, StatValue(stat))) {
            _signalBus->Fire(Game::DisableUpgradeButtonSignal{index});
        }
    }
}

void ProgressionManager::Upgrade(Game::UpgradeStatSignal signal) {
    const std::string_view stat = signal.key;
    if (!IsStat(stat)) {
        return;
    }
    if (const std::optional<Purchase> bought = Buy(stat)) {
        _signalBus->Fire(Game::UpdatePriceSignal{true, std::string(stat), bought->nextPrice, bought->level});
        CheckUograde();
    }
}

std::optional<ProgressionManager::Purchase> ProgressionManager::Buy(std::string_view stat) {
    // What is read (price, money, stat, level) and what is written back (the
    // stat, the money, the level and the price) are one transaction and reach
    // the disk in one commit: nothing can change the money in between, and a
    // crash never leaves a paid upgrade unbought or an upgrade for free.
    const Game::SaveManager::Batch purchase(*_saveManager);
    const int price = _saveManager->GetParameter(PriceKey(stat), 0);
    if (_saveManager->GetParameter(MoneyCount, 0) < price) {
        return std::nullopt;
    }
    const int value = StatValue(stat);
    if (!CanStep(stat, value)) {
        _signalBus->Fire(Game::DisableUpgradeButtonSignal{StatIndex(stat)});
        return std::nullopt;
    }
    const int step = StatStep(stat);
    _saveManager->SaveForceParameter(stat, stat == FireRate ? value - step : value + step);
    _signalBus->Fire(Game::MoneyCounterSignal{-price});
    const int level = _saveManager->GetParameter(LevelKey(stat), 0);
    _saveManager->SaveForceParameter(LevelKey(stat), level + 1);
    const int nextPrice = NextPrice(stat, level, price);
    _saveManager->SaveForceParameter(PriceKey(stat), nextPrice);
    return Purchase{nextPrice, level + 1};
}

void ProgressionManager::EnemyCanUpgrade(Game::EnemyUpgradeSignal signal) { _enemyCanUpgrade = signal.canUpgrade; }

float ProgressionManager::EnemyProgression(std::string_view enemyAttribute, float attribute,
                                           float startAttributeValue, float multiply) {
    float value = _saveManager->GetParameter(enemyAttribute, attribute);
    if (value == 0.0f) {
        // The first enemy of a type to ask fixes that type's stored value.
        _saveManager->SaveForceParameter(enemyAttribute, startAttributeValue);
        value = _saveManager->GetParameter(enemyAttribute, attribute);
    }
    if (!_enemyCanUpgrade) {
        return value;
    }
    const float grown = startAttributeValue * multiply + value;
    // Saved late on purpose: every enemy of the type that asks within the
    // delay grows from the same stored value, so one wave grows a type once.
    SaveEnemyAttribute(std::string(enemyAttribute), grown).Forget();
    return grown != 0.0f ? grown : value;
}

platform::Task ProgressionManager::SaveEnemyAttribute(std::string enemyAttribute, float newAttribute) {
    co_await platform::Delay(EnemySaveDelayMs);
    _saveManager->SaveForceParameter(enemyAttribute, newAttribute);
}

int ProgressionManager::NextPrice(std::string_view stat, int level, int price) {
    const float next = static_cast<float>(level + 2);
    float sum = static_cast<float>(price);
    if (stat == Health) {
        sum = std::pow(next, 1.8f) + static_cast<float>(price + 60);
    } else if (stat == Damage) {
        const float half = static_cast<float>((level + 2) / 2);
        sum = std::pow(half, 3.0f) + static_cast<float>(price + 230);
    } else if (stat == FireRate) {
        sum = next * next + static_cast<float>(price + 80);
    } else if (stat == OverheatLimit) {
        sum = std::pow(next, 1.9f) + static_cast<float>(price + 20);
    }
    return static_cast<int>(sum);
}

std::string ProgressionManager::PriceKey(std::string_view stat) { return std::string(stat) + std::string(Price); }

std::string ProgressionManager::LevelKey(std::string_view stat) { return PriceKey(stat) + std::string(Level); }

bool ProgressionManager::IsStat(std::string_view key) {
    return std::find(Stats.begin(), Stats.end(), key) != Stats.end();
}

int ProgressionManager::StatIndex(std::string_view stat) {
    return static_cast<int>(std::find(Stats.begin(), Stats.end(), stat) - Stats.begin());
}

int ProgressionManager::StatValue(std::string_view stat) const {
    // A purchase may come before the vehicle and the weapons ever started and
    // seeded their stats; reading 0 there would buy one step above nothing.
    const int seed = StatSeeds[static_cast<std::size_t>(StatIndex(stat))];
    const int value = _saveManager->GetParameter(stat, seed);
    return value != 0 ? value : seed;
}

int ProgressionManager::StatStep(std::string_view stat) const {
    return _progressionConfig->GetStat(std::string(stat) + std::string(Step));
}

bool ProgressionManager::CanStep(std::string_view stat, int value) const {
    // Fewer milliseconds between shots is better, so without a floor enough
    // purchases would take the gun to 0 and below.
    return stat != FireRate || value - StatStep(stat) >= _progressionConfig->FireRateFloor();
}

int ProgressionManager::ReadSeeded(std::string_view key, int defaultValue, int seed) {
    const int value = _saveManager->GetParameter(key, defaultValue);
    if (value != 0) {
        return value;
    }
    _saveManager->SaveForceParameter(key, seed);
    return _saveManager->GetParameter(key, defaultValue);
}

}  // namespace Implementations::Progression
