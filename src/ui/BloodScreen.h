#pragma once

#include "ui/UIScreen.h"

#include "platform/core/Handle.h"
#include "platform/animation/Animator.h"

namespace Implementations::UI {

// The red flash shown when the vehicle is hit; its own animator fades it
// out once the "hide" trigger is set. It never hides itself.
class BloodScreen final : public UIScreen {
public:
    using Super = UIScreen;
    static void Describe(platform::TypeSchema<BloodScreen>& schema) {
        schema.Method("HideAnimation", &BloodScreen::HideAnimation);
    }

    static constexpr const char* AnimationName = "hide";

    // Sets the fade-out trigger on the screen's animator.
    void HideAnimation();

    void Awake() override;

private:
    platform::Handle<platform::Animator> _animator;
};

}  // namespace Implementations::UI
