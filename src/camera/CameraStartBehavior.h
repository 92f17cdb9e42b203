/*
 * Declares a mode that has one authored reference and no run-time state, so entering it again
 * needs no reset.
 */
#pragma once

#include "camera/ICameraBehaviors.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/kits/vcam/VirtualCamera.h"

namespace Implementations::CameraControllers {

// The level-start view: its virtual camera is shown while it is current.
class CameraStartBehavior final : public ICameraBehaviors {
public:
    static void Describe(platform::TypeSchema<CameraStartBehavior>& schema) {
        schema.Field("_virtualCamera", &CameraStartBehavior::_virtualCamera);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Enter(CameraController& camera) override;
    // Empty because this mode moves nothing; the rig still calls it every frame while the mode is
    // current.
    void FrameTick() override {}
    void Exit() override;
    std::unique_ptr<ICameraBehaviors> Clone() const override { return std::make_unique<CameraStartBehavior>(*this); }

private:
    // While this handle is dead, Enter and Exit do nothing and CheckContent reports it.
    platform::Handle<platform::VirtualCamera> _virtualCamera;
};

}  // namespace Implementations::CameraControllers
