#pragma once

#include "game/LevelResultLatch.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "progression/ProgressionManager.h"

#include "platform/signals/SignalBus.h"

#include <string_view>

namespace Implementations::Progression {

// The player's money. Kill rewards collect in a per-level pull that is banked
// with the level reward when the level ends; purchases come out of the banked
// money ("MoneyCounter") at once. Every change is published as a total for the
// money labels. A service that lives for the whole run.
class EconomicManager final {
public:
    static constexpr std::string_view MoneyCount = "MoneyCounter";
    static constexpr std::string_view MoneyPull = "MoneyPull";
    static constexpr std::string_view CounterLevelKey = "CounterLevel";

    // Takes the upgrade service only so that it is made, and subscribes to
    // LoadingLevelSignal, before this one: it seeds "CounterLevel" that this
    // service then reads. Calls Initialize.
    void Construct(Game::SaveManager& saveManager, platform::SignalBus& signslBus,
                   ProgressionManager& progressionManager, Game::LevelResultLatch& resultLatch);
    // Subscribes, in this order, ChangeMoney, SaveMoney and ResetPullMoney; a
    // second call does nothing, so each subscription exists once.
    void Initialize();

    // _moneyCount = "MoneyCounter", read with the last value as the default.
    void GetSavedMoney();
    // A kill reward (positive) goes into the pull; a purchase (zero or
    // negative) is banked at once. Fires MoneyUICounterSignal with the total.
    void ChangeMoney(Game::MoneyCounterSignal signal);
    // Banks the pull plus the level reward and stores the earned amount in
    // "MoneyPull", for the first result after a level has loaded only (the
    // level result latch's rule): a result before a level loaded, during a
    // load or after the first changes nothing. Fires MoneyUICounterSignal.
    void SaveMoney(Game::GameplayResultSignal signal);
    // On every LoadingLevelSignal: rereads "CounterLevel" and empties the pull
    // and "MoneyPull".
    void ResetPullMoney(Game::LoadingLevelSignal signal);

private:
    void SaveResult(int earned);

    Game::SaveManager* _saveManager = nullptr;
    platform::SignalBus* _signslBus = nullptr;
    int _moneyCount = 0;
    int _moneyPullCount = 0;
    int _levelCounter = 0;
    bool _initialized = false;
    Game::LevelResultLatch* _resultLatch = nullptr;
    Game::LevelResultLatch::Receiver _result;
};

}  // namespace Implementations::Progression
