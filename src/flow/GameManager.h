#pragma once

#include "game/ILevelFlow.h"
#include "game/LevelResultLatch.h"
#include "game/Signals.h"

#include "platform/core/Object.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Task.h"

#include <string>
#include <string_view>

namespace Implementations::Audio {
class AudioManager;
}  // namespace Implementations::Audio

namespace Implementations::Progression {
class EconomicManager;
}  // namespace Implementations::Progression

namespace Implementations::UI {
class UIManager;
class UIScreen;
}  // namespace Implementations::UI

namespace Implementations::Game {

class AnalyticsManager;
class LoadingManager;
class SaveManager;

// Runs the life cycle of levels: loads the level stored in "CurrentLevel",
// reports each level's start and finish to analytics, advances and wraps the
// level counters on a win, shows the result screen and loads again when that
// screen is closed, and shows the blood and rocket-unlock screens on request.
// It acts on the first result after a level has loaded and ignores the rest
// until the next level has loaded (the level result latch's rule), so a level
// never advances or reloads twice.
// A service for the whole run; its flows belong to it.
class GameManager final : public platform::Object, public ILevelFlow {
public:
    static constexpr std::string_view CurrentLevelKey = "CurrentLevel";
    static constexpr std::string_view CounterLevelKey = "CounterLevel";
    static constexpr std::string_view LevelCount = "LevelCount";
    static constexpr std::string_view DeathSound = "UI death screen";
    static constexpr std::string_view LoadingSound = "UI loading screen";

    // Stores every argument but the money service, which is asked for only so
    // that it (and the upgrade service) exists before any level loads; then
    // calls Initialize.
    void Construct(LoadingManager& loadingManager, Implementations::UI::UIManager& uiManager,
                   Implementations::Audio::AudioManager& audioManager, platform::SignalBus& signalBus,
                   SaveManager& saveManager, Implementations::Progression::EconomicManager& economyManager,
                   AnalyticsManager& analyticsManager, LevelResultLatch& resultLatch);
    // Subscribes, in this order, to GameplayResultSignal, BloodScreenSignal and
    // GetRocketScreenSignal.
    void Initialize();

    // Loads the level stored in "CurrentLevel" (the last loaded level number
    // when unset) and reports its start, unless the loader refused the name.
    // Returns at once; see LoadingManager::LoadScene.
    void LoadCurrentLevel() override;
    // After a win: raises "CounterLevel" by one and moves "CurrentLevel" to the
    // next level, wrapping to 1 after "LevelCount" and firing EnemyUpgradeSignal
    // true (its receivers run inside the call) when it wraps.
    void IncreaseCurrentLevel();
    // Attached to the result screen's hide event: loads the next level after a
    // win, the same level after a loss (starting the loading sound first), and
    // detaches itself.
    void OnResultScreenHideHandler(Implementations::UI::UIScreen& uiScreen);

    // Reports the finish, advances the counters on a win and asks for the
    // result screen, all inside the delivery; attaches the hide handler once
    // the screen is shown.
    void GameplayResultSignalHandler(GameplayResultSignal signal);
    void BloodScreenSignalHandler(BloodScreenSignal signal);
    void GetRocketScreenSignalHandler(GetRocketScreenSignal signal);

    // "Level {0}" with `levelNumber`: the key of the level table.
    static std::string LevelName(int levelNumber);
    std::string DebugName() const override { return "game manager"; }

private:
    platform::Task ShowResultScreen(bool isCompleted);
    platform::Task ShowBloodScreen();
    void AttachHideHandler(Implementations::UI::UIScreen& screen);

    int _currentLevel = 0;
    int _counterLevel = 0;
    LevelResultLatch::Receiver _result;
    LevelResultLatch* _resultLatch = nullptr;
    LoadingManager* _loadingManager = nullptr;
    Implementations::UI::UIManager* _uiManager = nullptr;
    SaveManager* _saveManager = nullptr;
    Implementations::Audio::AudioManager* _audioManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Game
