/*
 * Carries a level from its result to the next load. An accepted result goes through
 * GameplayResultSignalHandler, which moves the saved counters on a win and starts
 * ShowResultScreen; that coroutine attaches a hide handler, and hiding the screen leads back to
 * LoadCurrentLevel. The stages pass no win flag to the load: the saved CurrentLevel decides
 * whether the next or the same level comes up. Construct must run first, since the handlers use
 * the pointers it stores.
 */
#include "flow/GameManager.h"

#include "game/AnalyticsManager.h"
#include "flow/LoadingManager.h"
#include "game/SaveManager.h"

#include "audio/AudioManager.h"
#include "progression/EconomicManager.h"
#include "ui/BloodScreen.h"
#include "ui/GetRocketScreen.h"
#include "ui/LoseScreen.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"
#include "ui/WinScreen.h"

#include <fmt/format.h>

namespace Implementations::Game {

void GameManager::Construct(LoadingManager& loadingManager, Implementations::UI::UIManager& uiManager,
                            Implementations::Audio::AudioManager& audioManager, platform::SignalBus& signalBus,
                            SaveManager& saveManager, Implementations::Progression::EconomicManager&,
                            AnalyticsManager& analyticsManager, LevelResultLatch& resultLatch) {
    _loadingManager = &loadingManager;
    _uiManager = &uiManager;
    _audioManager = &audioManager;
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _analyticsManager = &analyticsManager;
    _resultLatch = &resultLatch;
    // Comes last, because a subscribed handler uses the pointers stored above.
    Initialize();
}

void GameManager::Initialize() {
    _signalBus->Subscribe<GameplayResultSignal>(*this, &GameManager::GameplayResultSignalHandler);
    _signalBus->Subscribe<BloodScreenSignal>(*this, &GameManager::BloodScreenSignalHandler);
    _signalBus->Subscribe<GetRocketScreenSignal>(*this, &GameManager::GetRocketScreenSignalHandler);
}

std::string GameManager::LevelName(int levelNumber) { return fmt::format("Level {}", levelNumber); }

void GameManager::LoadCurrentLevel() {
    _currentLevel = _saveManager->GetParameter(CurrentLevelKey, _currentLevel);
    const std::string levelName = LevelName(_currentLevel);
    // Only a level that loads is reported as started.
    if (_loadingManager->LoadScene(levelName)) {
        // True means accepted, perhaps only queued, so the start is reported before the scenes are
        // in.
        _analyticsManager->StartLevel(levelName);
    }
}

void GameManager::IncreaseCurrentLevel() {
    // Both counters are read and moved in one transaction and one commit: a
    // crash between them would replay a won level with the win already
    // counted, or skip one.
    const SaveManager::Batch counters(*_saveManager);
    const int levelCount = _saveManager->GetParameter(LevelCount, 0);
    _currentLevel = _saveManager->GetParameter(CurrentLevelKey, _currentLevel);
    const int counter = _saveManager->GetParameter(CounterLevelKey, _counterLevel);
    _counterLevel = counter + 1;
    _saveManager->SaveForceParameter(CounterLevelKey, _counterLevel);
    int nextLevel = 1;
    // With LevelCount 10, a win on level 3 moves to 4 and a win on level 10 goes back to 1. An
    // unset LevelCount reads as 0, so a win then takes the else branch and the next level is 1.
    if (_currentLevel < levelCount) {
        nextLevel = _currentLevel + 1;
    } else {
        // Receivers run here with the batch still open and before CurrentLevel is written, so one
        // that reads the key still sees the level just won.
        _signalBus->Fire(EnemyUpgradeSignal{true});
    }
    _currentLevel = nextLevel;
    _saveManager->SaveForceParameter(CurrentLevelKey, nextLevel);
}

void GameManager::GameplayResultSignalHandler(GameplayResultSignal signal) {
    if (!_resultLatch->Accept(_result)) {
        return;
    }
    // Named from the cached number, before the counters move: the level that
    // was played. Reported once the result is on disk, never for a lost one.
    _saveManager->AfterCommit([this, played = LevelName(_currentLevel), won = signal.isCompleted] {
        _analyticsManager->FinishLevel(played, won);
    });
    // A loss leaves both counters alone, so the reload after the screen picks the same level.
    if (signal.isCompleted) {
        IncreaseCurrentLevel();
    }
    ShowResultScreen(signal.isCompleted).Forget();
}

platform::Task GameManager::ShowResultScreen(bool isCompleted) {
    Implementations::UI::UIScreen* screen = nullptr;
    if (isCompleted) {
        screen = co_await _uiManager->ShowScreen<Implementations::UI::WinScreen>();
    } else {
        screen = co_await _uiManager->ShowScreen<Implementations::UI::LoseScreen>();
    }
    if (screen != nullptr) {
        AttachHideHandler(*screen);
    }
}

void GameManager::AttachHideHandler(Implementations::UI::UIScreen& screen) {
    // A reused screen may still carry the attachment of an earlier showing.
    screen.OnHided().Unsubscribe(this);
    // Keyed by this, the same key OnResultScreenHideHandler uses to detach.
    screen.OnHided().Subscribe(this, [this](Implementations::UI::UIScreen& hidden) {
        OnResultScreenHideHandler(hidden);
    });
}

void GameManager::OnResultScreenHideHandler(Implementations::UI::UIScreen& uiScreen) {
    _audioManager->Stop(std::string(DeathSound));
    // One handler serves both result screens, and the screen's type tells a loss from a win.
    // LoadingManager stops the sound of this name once the scenes are in, but starts it itself
    // only for the first load.
    if (dynamic_cast<Implementations::UI::LoseScreen*>(&uiScreen) != nullptr) {
        _audioManager->Play(std::string(LoadingSound));
    }
    LoadCurrentLevel();
    uiScreen.OnHided().Unsubscribe(this);
}

void GameManager::BloodScreenSignalHandler(BloodScreenSignal) { ShowBloodScreen().Forget(); }

platform::Task GameManager::ShowBloodScreen() {
    Implementations::UI::BloodScreen* screen = co_await _uiManager->ShowScreen<Implementations::UI::BloodScreen>();
    if (screen != nullptr) {
        // Called as soon as the screen is shown; nothing here waits for the animation to end.
        screen->HideAnimation();
    }
}

void GameManager::GetRocketScreenSignalHandler(GetRocketScreenSignal) {
    _uiManager->ShowScreen<Implementations::UI::GetRocketScreen>().Forget();
}

}  // namespace Implementations::Game
