#pragma once

#include "flow/LoadingConfig.h"
#include "flow/LoadingData.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/core/Object.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Implementations::Audio {
class AudioManager;
}  // namespace Implementations::Audio

namespace Implementations::UI {
class LoadingScreen;
class UIManager;
}  // namespace Implementations::UI

namespace Implementations::Game {

// Replaces the scenes of the current level with those of another level of the
// level table, behind the loading screen, and announces the start and the end
// of each load with LoadingLevelSignal. Loads run one at a time: a request
// made while one runs waits for it, and a newer waiting request replaces an
// older one. A service for the whole run; its flows belong to it.
class LoadingManager final : public platform::Object {
public:
    static constexpr std::string_view LoadingSound = "UI loading screen";
    static constexpr int LoadPriority = 100;

    void Construct(LoadingConfig& loadingConfig, Implementations::UI::UIManager& uiManager,
                   Implementations::Audio::AudioManager& audioManager, platform::SignalBus& signalBus,
                   platform::AssetDelivery& assetDelivery);

    // Starts loading the level named `sceneIndex` and returns at once. The
    // first LoadingLevelSignal fires inside this call when no load is running
    // (its receivers run before the loading screen is asked for); the rest of
    // the load runs on later frames. A name the table lacks logs an error and
    // changes nothing. A scene that fails to load logs an error and is skipped.
    // True when the level is in the table and loads (now or after the running
    // load), false when it was refused.
    bool LoadScene(const std::string& sceneIndex);

    // Drives the loading bar from sourceValue + percent / factor while
    // `sceneLoad` runs, testing it once per frame; completes once the load has
    // succeeded, or has failed. A screen that is gone by then is left alone.
    platform::Task SetProgressScene(Implementations::UI::LoadingScreen& loadingScreen,
                                    std::shared_ptr<const platform::AsyncOperation> sceneLoad, float factor,
                                    float sourceValue);

    bool IsLoading() const { return _loading; }
    // The level loaded last (null before the first load).
    const LoadingData* CurrentLoadingData() const { return _currentLoadingData; }
    std::string DebugName() const override { return "loading manager"; }

private:
    // Loads `sceneIndex`, then every request that came in meanwhile.
    platform::Task RunLoads(std::string sceneIndex);
    platform::Task LoadLevel(std::string sceneIndex, const LoadingData& level);
    platform::Task UnloadCurrentLevel();
    platform::Task LoadLevelScenes(Implementations::UI::LoadingScreen* loadingScreen, const std::string& sceneIndex,
                                   const LoadingData& level);

    LoadingConfig* _loadingConfig = nullptr;
    const LoadingData* _currentLoadingData = nullptr;
    Implementations::UI::UIManager* _uiManager = nullptr;
    Implementations::Audio::AudioManager* _audioManager = nullptr;
    platform::SignalBus* _signalBus = nullptr;
    platform::AssetDelivery* _assetDelivery = nullptr;
    bool _loading = false;
    std::optional<std::string> _waitingRequest;
};

}  // namespace Implementations::Game
