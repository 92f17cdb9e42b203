#pragma once

#include "camera/CameraModeParts.h"
#include "camera/ICameraBehaviors.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/vcam/VirtualCamera.h"

namespace Implementations::CameraControllers {

// The tutorial's aim at a marked point: the turret and then the pitch pivot
// turn toward the rig's look target in full 3-D (the turret pitches too),
// like the fight mode's turn, and every frame in which both are within 1
// degree of it TutorialNextBehaviorSignal is fired.
class CameraTutorialBehavior final : public ICameraBehaviors {
public:
    static void Describe(platform::TypeSchema<CameraTutorialBehavior>& schema) {
        schema.Field("_virtualCamera", &CameraTutorialBehavior::_virtualCamera)
            .Field("_carTower", &CameraTutorialBehavior::_carTower);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Enter(CameraController& camera) override;
    void FrameTick() override;
    void Exit() override;
    std::unique_ptr<ICameraBehaviors> Clone() const override { return std::make_unique<CameraTutorialBehavior>(*this); }

private:
    bool Aim();

    platform::Handle<platform::VirtualCamera> _virtualCamera;
    platform::Handle<platform::Transform> _carTower;
    CameraController* _camera = nullptr;
    platform::Vector3 _look{0.0f, 0.0f, 0.0f};
    platform::Quaternion _lookAt{1.0f, 0.0f, 0.0f, 0.0f};
    LogOnce _noTarget;
    LogOnce _noPivot;
};

}  // namespace Implementations::CameraControllers
