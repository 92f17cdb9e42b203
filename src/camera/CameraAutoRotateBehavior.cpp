#include "camera/CameraAutoRotateBehavior.h"

#include "camera/CameraController.h"

#include "platform/core/Time.h"
#include "platform/math/QuaternionMath.h"

#include <algorithm>

namespace Implementations::CameraControllers {

void CameraAutoRotateBehavior::CheckContent(platform::ContentChecks& checks) const {
    CheckModeParts(checks, _virtualCamera, &_carTower);
}

bool CameraAutoRotateBehavior::Aim() {
    const platform::Transform* target = _camera != nullptr ? _camera->targetLook.get() : nullptr;
    const platform::Transform* tower = _carTower.get();
    if (target == nullptr || tower == nullptr) {
        _noTarget.Warn("The camera rig's fight mode has no look target or turret: it does not turn");
        return false;
    }
    const platform::Vector3 towerPosition = tower->Position();
    const platform::Vector3 targetPosition = target->Position();
    _look = {targetPosition.x, towerPosition.y, targetPosition.z};
    _lookAt = LookRotationOrKeep(towerPosition, _look, tower->Rotation());
    return true;
}

void CameraAutoRotateBehavior::Enter(CameraController& camera) {
    ShowVirtualCamera(_virtualCamera, true);
    _camera = &camera;
    if (Aim() && platform::Angle(_carTower->Rotation(), _lookAt) < 20.0f) {
        camera.SetBehavior(_setCameraBehavior);
    }
}

void CameraAutoRotateBehavior::FrameTick() {
    if (!Aim()) {
        return;
    }
    platform::Transform& tower = *_carTower.get();
    const float remaining = platform::Angle(tower.Rotation(), _lookAt);
    tower.SetRotation(platform::RotateTowards(tower.Rotation(), _lookAt,
                                              std::max(remaining, 75.0f) * platform::Time::DeltaTime()));
    if (platform::Angle(tower.Rotation(), _lookAt) < 2.0f) {
        _camera->SetBehavior(_setCameraBehavior);
    }
}

void CameraAutoRotateBehavior::Exit() { ShowVirtualCamera(_virtualCamera, false); }

}  // namespace Implementations::CameraControllers
