#pragma once

#include "route/ITutorialBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/signals/SignalBus.h"

#include <string_view>

namespace Implementations::Tutorials {

// Switches the camera into its tutorial aiming mode (or back to "rotate"),
// then waits until it may go on; in the tutorial mode the camera itself says
// so once the turret and gun are on target.
class TutorialCameraBehavior final : public ITutorialBehavior {
public:
    static constexpr std::string_view TutorialMode = "tutorial";
    static constexpr std::string_view RotateMode = "rotate";

    static void Describe(platform::TypeSchema<TutorialCameraBehavior>& schema) {
        schema.Field("_cameraTutorialSet", &TutorialCameraBehavior::_cameraTutorialSet)
            .Field("_autoNextBehavior", &TutorialCameraBehavior::_autoNextBehavior);
    }

    void Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }
    void Execute(StepDone action) override;

private:
    bool _cameraTutorialSet = false;
    bool _autoNextBehavior = false;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Tutorials
