#include "progression/EconomicManager.h"

#include <optional>

namespace Implementations::Progression {

namespace {

constexpr int RewardPerLevel = 25;
constexpr int RewardBase = 95;

}  // namespace

void EconomicManager::Construct(Game::SaveManager& saveManager, platform::SignalBus& signslBus,
                                ProgressionManager& /*progressionManager*/, Game::LevelResultLatch& resultLatch) {
    _saveManager = &saveManager;
    _resultLatch = &resultLatch;
    _signslBus = &signslBus;
    Initialize();
}

void EconomicManager::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    _signslBus->Subscribe<Game::MoneyCounterSignal>(*this, &EconomicManager::ChangeMoney);
    _signslBus->Subscribe<Game::GameplayResultSignal>(*this, &EconomicManager::SaveMoney);
    _signslBus->Subscribe<Game::LoadingLevelSignal>(*this, &EconomicManager::ResetPullMoney);
}

void EconomicManager::GetSavedMoney() { _moneyCount = _saveManager->GetParameter(MoneyCount, _moneyCount); }

void EconomicManager::ChangeMoney(Game::MoneyCounterSignal signal) {
    const int change = signal.changeMoney;
    // Spending reads the banked money and writes it back: one transaction, so
    // nothing can bank or spend in between. A kill reward only reads.
    std::optional<Game::SaveManager::Batch> spending;
    if (change <= 0) {
        spending.emplace(*_saveManager);
    }
    GetSavedMoney();
    _moneyPullCount += change;
    _signslBus->Fire(Game::MoneyUICounterSignal{_moneyCount + _moneyPullCount});
    if (change > 0) {
        return;
    }
    // Spending happens on the upgrade screen, after loading emptied the pull,
    // so the pull holds only this change and banking it empties it again.
    _moneyCount += change;
    _moneyPullCount = 0;
    _saveManager->SaveForceParameter(MoneyCount, _moneyCount);
}

void EconomicManager::SaveMoney(Game::GameplayResultSignal signal) {
    // A level can report its end more than once (an end point and an enemy's
    // animation event); only the first report after it loaded pays.
    if (!_resultLatch->Accept(_result)) {
        return;
    }
    // The banked money is read and written back in one transaction, and what
    // the level earned joins the same commit, so the result screen never shows
    // an amount that was not banked.
    const Game::SaveManager::Batch result(*_saveManager);
    GetSavedMoney();
    int earned = _moneyPullCount + RewardPerLevel * _levelCounter + RewardBase;
    if (signal.isCompleted) {
        earned += RewardPerLevel * _levelCounter;
    }
    _moneyCount += earned;
    _signslBus->Fire(Game::MoneyUICounterSignal{_moneyCount});
    SaveResult(earned);
}

void EconomicManager::SaveResult(int earned) {
    _saveManager->SaveForceParameter(MoneyCount, _moneyCount);
    _saveManager->SaveForceParameter(MoneyPull, earned);
}

void EconomicManager::ResetPullMoney(Game::LoadingLevelSignal /*signal*/) {
    _levelCounter = _saveManager->GetParameter(CounterLevelKey, _levelCounter);
    _saveManager->SaveForceParameter(MoneyPull, 0);
    _moneyPullCount = _saveManager->GetParameter(MoneyPull, 0);
}

}  // namespace Implementations::Progression
