/*
 * Turns aim-animation signals from the bus into a trigger on the camera's animator. The
 * subscription made in Construct lasts until OnDestroy, which removes it so that the bus does not
 * call a destroyed component.
 */
#include "camera/VirtualCameraAnimator.h"

namespace Implementations::CameraControllers {

void VirtualCameraAnimator::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
    _signalBus->Subscribe<Game::AimAnimationSignal>(*this, &VirtualCameraAnimator::SetStartBehavior);
}

void VirtualCameraAnimator::SetStartBehavior(Game::AimAnimationSignal signal) {
    if (!signal.isEnable) {
        return;
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetTrigger(Shot);
    }
}

void VirtualCameraAnimator::OnDestroy() {
    // Still null when Construct never ran; then there is no subscription to remove.
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<Game::AimAnimationSignal>(*this, &VirtualCameraAnimator::SetStartBehavior);
    }
}

}  // namespace Implementations::CameraControllers
