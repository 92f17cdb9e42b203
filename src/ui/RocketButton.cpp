/*
 * Keeps the rocket button's look in step with the launcher's cooldown and turns a press into a
 * RocketButtonSignal. Tick chooses between two states: cooling down, with the slider visible and
 * the clip stopped, or ready, with the slider hidden and the clip playing. Press switches to the
 * cooling look at once, and the next Tick sets the state anew.
 */
#include "ui/RocketButton.h"

#include "platform/core/GameObject.h"
#include "platform/signals/SignalBus.h"

#include <stdexcept>

namespace Implementations::UI {

using Implementations::Game::FirstEnterSignal;
using Implementations::Game::RocketButtonSignal;
using Implementations::Game::TimerRocketLauncherSignal;

void RocketButton::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
    _signalBus->Subscribe<FirstEnterSignal>(*this, &RocketButton::FirstEnterSignalHandler);
    _signalBus->Subscribe<TimerRocketLauncherSignal>(*this, &RocketButton::Tick);
}

void RocketButton::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<FirstEnterSignal>(*this, &RocketButton::FirstEnterSignalHandler);
        _signalBus->Unsubscribe<TimerRocketLauncherSignal>(*this, &RocketButton::Tick);
    }
}

// Only the object is switched off; the subscriptions stay until OnDestroy.
void RocketButton::FirstEnterSignalHandler(FirstEnterSignal /*signal*/) { GetGameObject().SetActive(false); }

void RocketButton::Tick(TimerRocketLauncherSignal signal) {
    platform::Slider* slider = _cooldownSlider.get();
    platform::Animation* ready = _animation.get();
    // Both parts are needed before either is touched, so the button never shows half of a state.
    if (slider == nullptr || ready == nullptr) {
        _missing.Report(*this, slider == nullptr ? "no cooldown slider (_cooldownSlider)"
                                                 : "no ready animation (_animation)");
        return;
    }
    slider->SetValue(signal.cooldown);
    // Read back from the slider, so its range has a say in the result. A cooldown of 2.5 on a
    // slider reaching that far is not ready; 0 is.
    const bool isReady = slider->Value() <= 0.0f;
    if (isReady) {
        ready->Play();
    } else {
        ready->Stop();
    }
    slider->GetGameObject().SetActive(!isReady);
}

void RocketButton::Press() {
    if (_signalBus == nullptr) {
        throw std::logic_error("RocketButton was pressed before it was injected; build it through the container");
    }
    // Missing parts are passed over here without a report, so the press is still sent.
    if (platform::Animation* ready = _animation.get()) {
        ready->Stop();
    }
    if (platform::Slider* slider = _cooldownSlider.get()) {
        slider->GetGameObject().SetActive(true);
    }
    // Fired last, so that if a handler answers with a Tick inside this call, the look it sets is
    // not overwritten.
    _signalBus->Fire(RocketButtonSignal{true});
}

void RocketButton::CheckContent(platform::ContentChecks& checks) const {
    if (!_cooldownSlider.alive()) {
        checks.Problem("_cooldownSlider", "no cooldown slider");
    }
    if (!_animation.alive()) {
        checks.Problem("_animation", "no ready animation");
    }
}

}  // namespace Implementations::UI
