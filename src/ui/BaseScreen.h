#pragma once

#include "ui/UIScreen.h"

#include "game/Signals.h"

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::UI {

// The root of a level's in-level display. It lives in the level scene (the
// screen manager never creates it) and hides the whole overlay when the level
// ends: at any result, and when the rocket-unlock screen is due instead.
class BaseScreen final : public UIScreen {
public:
    using Super = UIScreen;

    // Subscribes DisableObject and DisableObject2; OnDestroy unsubscribes them.
    void Construct(platform::SignalBus& signalBus);

    // Both let go of the aim joystick's pressed flag and switch the display's
    // object off.
    void DisableObject(Implementations::Game::GameplayResultSignal signal);
    void DisableObject2(Implementations::Game::GetRocketScreenSignal signal);

    void OnDestroy() override;

private:
    void HideDisplay();

    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::UI
