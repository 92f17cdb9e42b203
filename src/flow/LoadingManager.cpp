/*
 * Swaps level scenes in a chain of coroutines: LoadScene checks the name, RunLoads works through
 * requests one by one, LoadLevel unloads the old scenes and loads the new ones, and
 * SetProgressScene moves the bar. _loading and _waitingRequest keep two loads from overlapping.
 * Frames pass at the awaits and the loading screen may vanish meanwhile, so it is held by a Handle
 * and looked up again before use. A standard exception ends one level's load, not the loop.
 */
#include "flow/LoadingManager.h"

#include "game/Signals.h"

#include "audio/AudioManager.h"
#include "ui/LoadingScreen.h"
#include "ui/UIManager.h"

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/tasks/Waits.h"

#include <exception>
#include <utility>

namespace Implementations::Game {

void LoadingManager::Construct(LoadingConfig& loadingConfig, Implementations::UI::UIManager& uiManager,
                               Implementations::Audio::AudioManager& audioManager, platform::SignalBus& signalBus,
                               platform::AssetDelivery& assetDelivery) {
    _loadingConfig = &loadingConfig;
    _uiManager = &uiManager;
    _audioManager = &audioManager;
    _signalBus = &signalBus;
    _assetDelivery = &assetDelivery;
}

bool LoadingManager::LoadScene(const std::string& sceneIndex) {
    // Checked before anything moves, so a bad name leaves the current level,
    // its screens and every listener as they were.
    if (_loadingConfig->GetLevel(sceneIndex) == nullptr) {
        platform::LogError("LoadingManager: level \"{}\" is not in the level table; nothing is loaded", sceneIndex);
        return false;
    }
    if (_loading) {
        // There is one slot: with A loading, requests for B and then C leave only C to run.
        _waitingRequest = sceneIndex;
        return true;
    }
    RunLoads(sceneIndex).Forget();
    return true;
}

// Takes the name by value, because the coroutine outlives the LoadScene call that passed it.
platform::Task LoadingManager::RunLoads(std::string sceneIndex) {
    // Set before the first signal fires, so a receiver that calls LoadScene is queued instead of
    // starting a second load.
    _loading = true;
    std::optional<std::string> next = std::move(sceneIndex);
    while (next) {
        const std::string name = std::move(*next);
        next.reset();
        try {
            // The result needs no null check here: LoadScene has already looked up each name that
            // starts or waits.
            co_await LoadLevel(name, *_loadingConfig->GetLevel(name));
        } catch (const std::exception& error) {
            // The loader must never stay busy for good, or no level could load again.
            platform::LogError("LoadingManager: loading level \"{}\" failed: {}", name, error.what());
        }
        // Takes the request and empties the slot in one step; left filled, it would load the same
        // level again and again.
        next = std::exchange(_waitingRequest, std::nullopt);
    }
    _loading = false;
}

platform::Task LoadingManager::LoadLevel(std::string sceneIndex, const LoadingData& level) {
    _signalBus->Fire(LoadingLevelSignal{false});
    Implementations::UI::LoadingScreen* shown = co_await _uiManager->ShowScreen<Implementations::UI::LoadingScreen>();
    const platform::Handle<Implementations::UI::LoadingScreen> screen(shown);
    if (_currentLoadingData != nullptr) {
        co_await UnloadCurrentLevel();
    } else {
        // Only a load with no earlier level to unload starts the sound here.
        _audioManager->Play(std::string(LoadingSound));
    }
    // Set after the unload, which reads the old value, and before the load, so that when a load
    // throws halfway the next one still unloads its scenes.
    _currentLoadingData = &level;
    co_await LoadLevelScenes(screen.get(), sceneIndex, level);
    _audioManager->Stop(std::string(LoadingSound));
    if (Implementations::UI::LoadingScreen* loadingScreen = screen.get()) {
        _uiManager->HideScreen<Implementations::UI::LoadingScreen>(loadingScreen);
    }
    _signalBus->Fire(LoadingLevelSignal{true});
}

platform::Task LoadingManager::UnloadCurrentLevel() {
    for (const LoadingParameter& parameter : _currentLoadingData->LoadingParameters()) {
        const auto unload = _assetDelivery->UnloadSceneAsync(parameter.AssetReference().guid);
        // A plain frame loop rather than a wait on a capturing lambda: the
        // compiler we build with mishandles lambda temporaries inside co_await.
        while (!unload->IsDone()) {
            co_await platform::NextFrame();
        }
    }
}

platform::Task LoadingManager::LoadLevelScenes(Implementations::UI::LoadingScreen* loadingScreen,
                                               const std::string& sceneIndex, const LoadingData& level) {
    const platform::Handle<Implementations::UI::LoadingScreen> screen(loadingScreen);
    const std::size_t count = level.LoadingParameters().size();
    for (std::size_t i = 0; i < count; ++i) {
        const LoadingParameter& parameter = level.LoadingParameters()[i];
        const auto load = _assetDelivery->LoadSceneAsync(parameter.AssetReference().guid, parameter.LoadSceneMode(),
                                                         true, LoadPriority);
        const float factor = static_cast<float>(count);
        // Each scene gets an equal share of the bar: with 4 scenes, the third (i = 2) starts at
        // 0.5, and a percent of 0.5 shows as 0.5 + 0.5 / 4 = 0.625.
        const float sourceValue = static_cast<float>(i) / factor;
        if (Implementations::UI::LoadingScreen* current = screen.get()) {
            co_await SetProgressScene(*current, load, factor, sourceValue);
        } else {
            // With the screen gone the scene must still be waited for, only without a bar.
            while (!load->IsDone()) {
                co_await platform::NextFrame();
            }
        }
        if (load->Status() == platform::OperationStatus::Failed) {
            platform::LogError("LoadingManager: scene {} of level \"{}\" failed to load and is skipped: {}",
                               parameter.AssetReference().guid, sceneIndex, load->Error());
        }
    }
}

platform::Task LoadingManager::SetProgressScene(Implementations::UI::LoadingScreen& loadingScreen,
                                                std::shared_ptr<const platform::AsyncOperation> sceneLoad,
                                                float factor, float sourceValue) {
    // The reference is used only here, before any await; after one it could dangle.
    const platform::Handle<Implementations::UI::LoadingScreen> screen(loadingScreen);
    while (sceneLoad->Status() == platform::OperationStatus::None) {
        if (Implementations::UI::LoadingScreen* current = screen.get()) {
            current->SetValue(sourceValue + sceneLoad->PercentComplete() / factor);
        }
        co_await platform::NextFrame();
    }
}

}  // namespace Implementations::Game
