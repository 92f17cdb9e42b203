/*
 * Hides the in-level display on either end-of-level signal, with both handlers sharing
 * HideDisplay. The subscriptions last until OnDestroy, so a second end signal merely repeats the
 * same two writes.
 */
#include "ui/BaseScreen.h"

#include "controls/JoystickOverride.h"

#include "platform/core/GameObject.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::UI {

using Implementations::Game::GameplayResultSignal;
using Implementations::Game::GetRocketScreenSignal;

void BaseScreen::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
    _signalBus->Subscribe<GameplayResultSignal>(*this, &BaseScreen::DisableObject);
    _signalBus->Subscribe<GetRocketScreenSignal>(*this, &BaseScreen::DisableObject2);
}

void BaseScreen::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<GameplayResultSignal>(*this, &BaseScreen::DisableObject);
        _signalBus->Unsubscribe<GetRocketScreenSignal>(*this, &BaseScreen::DisableObject2);
    }
}

void BaseScreen::DisableObject(GameplayResultSignal /*signal*/) { HideDisplay(); }

void BaseScreen::DisableObject2(GetRocketScreenSignal /*signal*/) { HideDisplay(); }

void BaseScreen::HideDisplay() {
    // Pressed is shared state outside this display; left true, it would still read as a held
    // joystick after the overlay has gone.
    JoystickOverride::Pressed = false;
    GetGameObject().SetActive(false);
}

}  // namespace Implementations::UI
