#pragma once

#include "game/SaveManager.h"
#include "game/Signals.h"

#include "platform/animation/Animation.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/Text.h"

#include <string_view>
#include <vector>

namespace Implementations::Progression {

// The upgrade screen a level shows while it waits to start: the level counter,
// first-level mode (no level won yet), the cannot-upgrade panels, and the start
// button that begins the level and plays the screen's hide clip.
class ProgtressionScreen final : public platform::Component {
public:
    static constexpr std::string_view CounterLevelKey = "CounterLevel";
    static constexpr std::string_view CameraBeh = "rotate";
    static constexpr std::string_view FirstHideClip = "firstProgressScreenHide";
    static constexpr std::string_view HideClip = "progressScreenHide";

    static void Describe(platform::TypeSchema<ProgtressionScreen>& schema) {
        schema.Field("_levelText", &ProgtressionScreen::_levelText)
            .Field("_levelTextObj", &ProgtressionScreen::_levelTextObj)
            .Field("_disableObjects", &ProgtressionScreen::_disableObjects)
            .Field("_cantUpgradePanels", &ProgtressionScreen::_cantUpgradePanels)
            .Field("_animation", &ProgtressionScreen::_animation)
            .Method("UpdateAllStats", &ProgtressionScreen::UpdateAllStats);
    }

    // Subscribes LevelCounter, GameplayResultSignalHandler,
    // FirstEnterSignalHandler and DisableUpgradeButtonSignalHandler, in that
    // order, then fires FirstEnterSignal while no level has been won
    // ("CounterLevel" at most 1): this screen's handler runs first, and only
    // components that subscribed earlier hear it. OnDestroy unsubscribes.
    void Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager);

    // Bound to the start button: fires LevelStartedSignal, then
    // CameraChangeSignal "rotate", then blends in the hide clip of the mode.
    // Acts once per showing of the screen; a second press before the screen is
    // enabled again does nothing.
    void UpdateAllStats();

    void LevelCounter(Game::LevelCounterSignal signal);
    void GameplayResultSignalHandler(Game::GameplayResultSignal signal);
    void FirstEnterSignalHandler(Game::FirstEnterSignal signal);
    // From the second level on, shows the panel of that stat and stops the
    // pulse of the upgrade button it sits in.
    void DisableUpgradeButtonSignalHandler(Game::DisableUpgradeButtonSignal signal);

    bool FirstEnter() const { return _firstEnter; }

    // A new showing: the start button works again.
    void OnEnable() override;
    void OnDestroy() override;

private:
    platform::Handle<platform::Text> _levelText;
    platform::Handle<platform::GameObject> _levelTextObj;
    std::vector<platform::Handle<platform::GameObject>> _disableObjects;
    std::vector<platform::Handle<platform::GameObject>> _cantUpgradePanels;
    platform::Handle<platform::Animation> _animation;
    Game::SaveManager* _saveManager = nullptr;
    platform::SignalBus* _signalBus = nullptr;
    bool _firstEnter = false;
    bool _started = false;
};

}  // namespace Implementations::Progression
