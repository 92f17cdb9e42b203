#pragma once

#include "ui/MissingPartLog.h"

#include "game/Signals.h"

#include "platform/animation/Animation.h"
#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::UI {

// The rocket button with its cooldown bar over it. While the launcher cools
// down the bar shows the seconds left and covers the button; once it is ready
// the bar goes and the ready clip plays. Hidden for the whole level in
// first-level mode. The button tests no cooldown itself: the bar covering it
// is what keeps it from being pressed too early.
class RocketButton final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<RocketButton>& schema) {
        schema.Field("_cooldownSlider", &RocketButton::_cooldownSlider)
            .Field("_animation", &RocketButton::_animation)
            .Method("Press", &RocketButton::Press);
    }

    // Subscribes FirstEnterSignalHandler and Tick; OnDestroy unsubscribes. It
    // must be injected before the upgrade screen, which fires FirstEnterSignal
    // while it is injected.
    void Construct(platform::SignalBus& signalBus);

    // No rockets while no level has been won: the button's object goes.
    void FirstEnterSignalHandler(Implementations::Game::FirstEnterSignal signal);
    // The bar shows the cooldown; at 0 or less the ready clip plays and the
    // bar hides, otherwise the clip stops and the bar shows.
    void Tick(Implementations::Game::TimerRocketLauncherSignal signal);
    // Bound to the button: stops the ready clip, shows the bar and fires
    // RocketButtonSignal (pressed), whose handlers run inside the call.
    void Press();

    // Names each authored part that is missing, for content validation.
    void CheckContent(platform::ContentChecks& checks) const;
    void OnDestroy() override;

private:
    platform::Handle<platform::Slider> _cooldownSlider;
    platform::Handle<platform::Animation> _animation;
    platform::SignalBus* _signalBus = nullptr;
    MissingPartLog _missing;
};

}  // namespace Implementations::UI
