#include "ui/BaseScreen.h"

#include "ui/JoystickPress.h"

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
    JoystickPress::Pressed = false;
    GetGameObject().SetActive(false);
}

}  // namespace Implementations::UI
