/*
 * Turns the turret and the rig's current pitch pivot toward one shared rotation and signals when
 * both have reached it. Enter stores the rig, and Aim then recomputes `_lookAt` each frame, so a
 * moving target is followed. FrameTick turns nothing when Aim fails.
 */
#include "camera/CameraTutorialBehavior.h"

#include "camera/CameraController.h"
#include "game/Signals.h"

#include "platform/core/Time.h"
#include "platform/math/QuaternionMath.h"
#include "platform/signals/SignalBus.h"

#include <algorithm>

namespace Implementations::CameraControllers {

void CameraTutorialBehavior::CheckContent(platform::ContentChecks& checks) const {
    CheckModeParts(checks, _virtualCamera, &_carTower);
}

bool CameraTutorialBehavior::Aim() {
    const platform::Transform* target = _camera != nullptr ? _camera->targetLook.get() : nullptr;
    const platform::Transform* tower = _carTower.get();
    if (tower == nullptr) {
        _noTarget.Warn("The camera rig's tutorial mode has no turret: it does not turn");
        return false;
    }
    if (target == nullptr) {
        return false;  // nothing to look at yet: a fight group names it when it starts
    }
    _look = target->Position();
    // Measured from the turret's position, and the pivot turns to this same rotation.
    _lookAt = LookRotationOrKeep(tower->Position(), _look, tower->Rotation());
    return true;
}

void CameraTutorialBehavior::Enter(CameraController& camera) {
    ShowVirtualCamera(_virtualCamera, true);
    _camera = &camera;
    Aim();
}

void CameraTutorialBehavior::FrameTick() {
    if (!Aim()) {
        return;
    }
    // Aim returned true, so the turret and `_camera` are both present.
    platform::Transform& tower = *_carTower.get();
    // At 120 degrees off and a 0.02 s frame the step is 2.4 degrees; at 30 degrees the floor gives
    // 1.5. Without the floor the turn would keep slowing as it closed in.
    const float step = std::max(platform::Angle(tower.Rotation(), _lookAt), 75.0f) * platform::Time::DeltaTime();
    tower.SetRotation(platform::RotateTowards(tower.Rotation(), _lookAt, step));
    platform::Transform* pivot = _camera->verticalRotateObject.get();
    if (pivot == nullptr) {
        _noPivot.Warn("The camera rig's tutorial mode has no pitch pivot: rocket mode was never switched off");
        return;
    }
    pivot->SetRotation(platform::RotateTowards(pivot->Rotation(), _lookAt, step));
    if (platform::Angle(tower.Rotation(), _lookAt) < 1.0f && platform::Angle(pivot->Rotation(), _lookAt) < 1.0f &&
        _camera->signalBus != nullptr) {
        _camera->signalBus->Fire(Game::TutorialNextBehaviorSignal{});
    }
}

void CameraTutorialBehavior::Exit() { ShowVirtualCamera(_virtualCamera, false); }

}  // namespace Implementations::CameraControllers
