#pragma once

#include "camera/CameraModeParts.h"
#include "camera/ICameraBehaviors.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/vcam/VirtualCamera.h"

namespace Implementations::CameraControllers {

// Manual aiming: while the aim joystick is held and the vehicle lives, the
// joystick's direction turns the turret about the vertical and the pitch
// pivot about the horizontal, in degrees per second at full deflection; the
// pivot is then held between its top and bottom limits.
class CameraRotationBehavior final : public ICameraBehaviors {
public:
    static void Describe(platform::TypeSchema<CameraRotationBehavior>& schema) {
        schema.Field("_virtualCamera", &CameraRotationBehavior::_virtualCamera)
            .Field("_playerController", &CameraRotationBehavior::_playerController)
            .Field("_horizontalSense", &CameraRotationBehavior::_horizontalSense)
            .Field("_verticalSense", &CameraRotationBehavior::_verticalSense)
            .Field("_carTower", &CameraRotationBehavior::_carTower)
            .Field("_topPoint", &CameraRotationBehavior::_topPoint)
            .Field("_bottomPoint", &CameraRotationBehavior::_bottomPoint);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Enter(CameraController& camera) override;
    void FrameTick() override;
    void Exit() override;
    std::unique_ptr<ICameraBehaviors> Clone() const override { return std::make_unique<CameraRotationBehavior>(*this); }

    // One frame of aiming with joystick direction `direction` over `seconds`.
    void Aim(platform::Vector2 direction, float seconds);

private:
    bool VehicleAlive();
    void ApplyPitchLimit(platform::Transform& tower, platform::Transform& pivot) const;

    platform::Handle<platform::VirtualCamera> _virtualCamera;
    platform::Handle<platform::Component> _playerController;
    float _horizontalSense = 500.0f;
    float _verticalSense = 450.0f;
    platform::Handle<platform::Transform> _carTower;
    float _topPoint = 0.0f;
    float _bottomPoint = 0.0f;
    platform::Handle<platform::Transform> _cameraTransform;
    CameraController* _camera = nullptr;
    LogOnce _noJoystick;
    LogOnce _noTower;
};

}  // namespace Implementations::CameraControllers
