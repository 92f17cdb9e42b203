#pragma once

#include "player/PlayerController.h"
#include "route/IPathBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"

namespace Implementations::Path::Behavior {

// Lets the vehicle ramp down to a stop and goes on at once.
class StopMotionBehavior final : public IPathBehavior {
public:
    static void Describe(platform::TypeSchema<StopMotionBehavior>& schema) {
        schema.Field("_playerController", &StopMotionBehavior::_playerController);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Execute(StepDone callback) override;

private:
    platform::Handle<Characters::PlayerController> _playerController;
};

}  // namespace Implementations::Path::Behavior
