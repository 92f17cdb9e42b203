/*
 * Runs the upgrade screen from signals: Construct subscribes the handlers, which then update the
 * level text, the first-level mode and the cannot-upgrade panels. The start button enters through
 * UpdateAllStats, which announces the level start and plays a hide clip picked by the mode. The
 * _started flag blocks repeat presses until OnEnable clears it, and OnDestroy undoes the
 * subscriptions.
 */
#include "progression/ProgtressionScreen.h"

#include "progression/UpgradeButton.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Implementations::Progression {

namespace {

constexpr float HideBlendSeconds = 0.3f;

}  // namespace

void ProgtressionScreen::Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager) {
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _signalBus->Subscribe<Game::LevelCounterSignal>(*this, &ProgtressionScreen::LevelCounter);
    _signalBus->Subscribe<Game::GameplayResultSignal>(*this, &ProgtressionScreen::GameplayResultSignalHandler);
    _signalBus->Subscribe<Game::FirstEnterSignal>(*this, &ProgtressionScreen::FirstEnterSignalHandler);
    _signalBus->Subscribe<Game::DisableUpgradeButtonSignal>(*this,
                                                            &ProgtressionScreen::DisableUpgradeButtonSignalHandler);
    // On a fresh install "CounterLevel" is seeded only when loading ends, so it
    // still reads 0 here, which counts as no level won.
    if (_saveManager->GetParameter(CounterLevelKey, 0) <= 1) {
        _signalBus->Fire(Game::FirstEnterSignal{});
    }
}

void ProgtressionScreen::UpdateAllStats() {
    if (_signalBus == nullptr) {
        throw std::logic_error("ProgtressionScreen started a level without its Construct; build it through the container");
    }
    // A second press while the hide clip plays would start the level twice.
    if (_started) {
        return;
    }
    // Set before the signals go out, so a handler that calls back into this method returns at the
    // check above.
    _started = true;
    _signalBus->Fire(Game::LevelStartedSignal{});
    _signalBus->Fire(Game::CameraChangeSignal{std::string(CameraBeh)});
    if (platform::Animation* animation = _animation.get()) {
        // A missing animation skips only the clip; the level has already been started by the
        // signals.
        animation->Blend(_firstEnter ? FirstHideClip : HideClip, 1.0f, HideBlendSeconds);
    }
}

void ProgtressionScreen::LevelCounter(Game::LevelCounterSignal signal) {
    if (platform::Text* text = _levelText.get()) {
        text->SetText(fmt::format("LEVEL {}", signal.levelCount));
    }
}

void ProgtressionScreen::GameplayResultSignalHandler(Game::GameplayResultSignal /*signal*/) {
    if (platform::GameObject* label = _levelTextObj.get()) {
        label->SetActive(false);
    }
}

void ProgtressionScreen::FirstEnterSignalHandler(Game::FirstEnterSignal /*signal*/) {
    // Nothing in this class clears the flag, so the first-level hide clip stays selected for the
    // life of this component.
    _firstEnter = true;
    for (const auto& handle : _disableObjects) {
        if (platform::GameObject* object = handle.get()) {
            object->SetActive(false);
        }
    }
}

void ProgtressionScreen::DisableUpgradeButtonSignalHandler(Game::DisableUpgradeButtonSignal signal) {
    // Reads the saved counter afresh instead of _firstEnter, so the panels start working once the
    // counter reaches 2, even on a screen that began in first-level mode.
    if (_saveManager->GetParameter(CounterLevelKey, 0) < 2) {
        return;
    }
    const int index = signal.disableButton;
    // The negative test must come before the cast, which would turn -1 into a huge unsigned index.
    // With four panels authored, 3 passes and 4 is logged.
    if (index < 0 || static_cast<std::size_t>(index) >= _cantUpgradePanels.size()) {
        platform::LogWarning("ProgtressionScreen has no cannot-upgrade panel {} ({} authored)", index,
                             _cantUpgradePanels.size());
        return;
    }
    platform::GameObject* panel = _cantUpgradePanels[static_cast<std::size_t>(index)].get();
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(true);
    // The search goes up from the panel, so a panel placed outside its button is still shown but
    // stops no pulse.
    if (UpgradeButton* button = panel->GetComponentInParent<UpgradeButton>()) {
        button->CantUpgrade().Forget();
    }
}

void ProgtressionScreen::OnEnable() { _started = false; }

void ProgtressionScreen::OnDestroy() {
    // Construct stores the bus before subscribing, so a null bus means there is nothing to undo. A
    // subscription added there needs its counterpart below.
    if (_signalBus == nullptr) {
        return;
    }
    _signalBus->Unsubscribe<Game::LevelCounterSignal>(*this, &ProgtressionScreen::LevelCounter);
    _signalBus->Unsubscribe<Game::GameplayResultSignal>(*this, &ProgtressionScreen::GameplayResultSignalHandler);
    _signalBus->Unsubscribe<Game::FirstEnterSignal>(*this, &ProgtressionScreen::FirstEnterSignalHandler);
    _signalBus->Unsubscribe<Game::DisableUpgradeButtonSignal>(*this,
                                                              &ProgtressionScreen::DisableUpgradeButtonSignalHandler);
}

}  // namespace Implementations::Progression
