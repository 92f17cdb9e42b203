/*
 * Turns the turret toward the rig's look target, then passes control to the configured camera
 * mode. Enter stores the controller that Aim and HandOver rely on, and each FrameTick aims afresh,
 * so a moving target is followed. Exit hides the virtual camera that Enter showed.
 */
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
    // Taking the turret's own height keeps the look level: a target above or below adds no pitch.
    _look = {targetPosition.x, towerPosition.y, targetPosition.z};
    _lookAt = LookRotationOrKeep(towerPosition, _look, tower->Rotation());
    return true;
}

void CameraAutoRotateBehavior::Enter(CameraController& camera) {
    ShowVirtualCamera(_virtualCamera, true);
    _camera = &camera;
    // Aim must run first: it fills `_lookAt` and proves the turret is there for the angle test.
    if (Aim() && platform::Angle(_carTower->Rotation(), _lookAt) < 20.0f) {
        HandOver();
    }
}

void CameraAutoRotateBehavior::FrameTick() {
    if (!Aim()) {
        return;
    }
    platform::Transform& tower = *_carTower.get();
    const float remaining = platform::Angle(tower.Rotation(), _lookAt);
    // Degrees per second equal the angle left, but at least 75: from 150 degrees away it starts at
    // 150, and the floor lets the turn finish instead of slowing forever. RotateTowards does not
    // overshoot.
    tower.SetRotation(platform::RotateTowards(tower.Rotation(), _lookAt,
                                              std::max(remaining, 75.0f) * platform::Time::DeltaTime()));
    if (platform::Angle(tower.Rotation(), _lookAt) < 2.0f) {
        HandOver();
    }
}

// Another fight mode is refused as well as a missing one, since it would only turn and hand over
// in its turn.
bool CameraAutoRotateBehavior::CanTakeOver(const ICameraBehaviors* mode) {
    return mode != nullptr && dynamic_cast<const CameraAutoRotateBehavior*>(mode) == nullptr;
}

void CameraAutoRotateBehavior::HandOver() {
    if (CanTakeOver(_camera->Behavior(_setCameraBehavior))) {
        _camera->SetBehavior(_setCameraBehavior);
        return;
    }
    // The fallback must pass the same test. If it fails, this mode stays in charge and a later
    // FrameTick on target tries again.
    const bool fallback = CanTakeOver(_camera->Behavior(std::string(DefaultHandOver)));
    _badHandOver.Error("The camera rig's fight mode hands over to \"{}\", {}; {}", _setCameraBehavior,
                       _camera->Behavior(_setCameraBehavior) == nullptr ? "which is not in its mode table"
                                                                        : "another fight mode",
                       fallback ? "the aim goes to \"rotate\"" : "it keeps the aim");
    if (fallback) {
        _camera->SetBehavior(DefaultHandOver);
    }
}

void CameraAutoRotateBehavior::Exit() { ShowVirtualCamera(_virtualCamera, false); }

}  // namespace Implementations::CameraControllers
