#pragma once

#include "camera/CameraModeParts.h"
#include "camera/ICameraBehaviors.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/vcam/VirtualCamera.h"

#include <string>

namespace Implementations::CameraControllers {

// The turn toward a fight group: the turret turns about the vertical toward
// the rig's look target (its height ignored) at the remaining angle per
// second, never slower than 75 degrees per second, and hands over to
// `_setCameraBehavior` once within 2 degrees (at once when within 20 on
// entry). The pitch pivot is left alone.
class CameraAutoRotateBehavior final : public ICameraBehaviors {
public:
    static void Describe(platform::TypeSchema<CameraAutoRotateBehavior>& schema) {
        schema.Field("_virtualCamera", &CameraAutoRotateBehavior::_virtualCamera)
            .Field("_setCameraBehavior", &CameraAutoRotateBehavior::_setCameraBehavior)
            .Field("_carTower", &CameraAutoRotateBehavior::_carTower);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Enter(CameraController& camera) override;
    void FrameTick() override;
    void Exit() override;
    std::unique_ptr<ICameraBehaviors> Clone() const override { return std::make_unique<CameraAutoRotateBehavior>(*this); }

private:
    // Recomputes the look point and rotation; false without a target or turret.
    bool Aim();

    platform::Handle<platform::VirtualCamera> _virtualCamera;
    std::string _setCameraBehavior = "rotate";
    platform::Handle<platform::Transform> _carTower;
    CameraController* _camera = nullptr;
    platform::Vector3 _look{0.0f, 0.0f, 0.0f};
    platform::Quaternion _lookAt{1.0f, 0.0f, 0.0f, 0.0f};
    LogOnce _noTarget;
};

}  // namespace Implementations::CameraControllers
