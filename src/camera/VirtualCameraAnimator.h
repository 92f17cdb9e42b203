#pragma once

#include "game/Signals.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/signals/SignalBus.h"

#include <string_view>

namespace Implementations::CameraControllers {

// The camera's kick after each machine-gun shot: the kick animation plays on
// the trigger "Shooting".
class VirtualCameraAnimator final : public platform::Component {
public:
    static constexpr std::string_view Shot = "Shooting";

    static void Describe(platform::TypeSchema<VirtualCameraAnimator>& schema) {
        schema.Field("_animator", &VirtualCameraAnimator::_animator);
    }

    // Subscribes SetStartBehavior; OnDestroy unsubscribes it.
    void Construct(platform::SignalBus& signalBus);
    // A shot (isEnable true) kicks the camera; the end of a burst does nothing.
    void SetStartBehavior(Game::AimAnimationSignal signal);
    void OnDestroy() override;

private:
    platform::Handle<platform::Animator> _animator;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::CameraControllers
