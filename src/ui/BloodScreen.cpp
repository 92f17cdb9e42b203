#include "ui/BloodScreen.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace Implementations::UI {

void BloodScreen::Awake() { _animator = GetGameObject().GetComponent<platform::Animator>(); }

void BloodScreen::HideAnimation() {
    // The game manager may call this on a screen that has not woken yet.
    if (!_animator.alive()) {
        _animator = GetGameObject().GetComponent<platform::Animator>();
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetTrigger(AnimationName);
    }
}

}  // namespace Implementations::UI
