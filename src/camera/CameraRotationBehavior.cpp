#include "camera/CameraRotationBehavior.h"

#include "camera/CameraController.h"
#include "camera/ICameraVehicle.h"
#include "controls/JoystickOverride.h"

#include "platform/core/Time.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"

#include <cmath>

namespace Implementations::CameraControllers {

using platform::Quaternion;
using platform::Vector3;

void CameraRotationBehavior::CheckContent(platform::ContentChecks& checks) const {
    CheckModeParts(checks, _virtualCamera, &_carTower);
    if (const platform::Component* vehicle = _playerController.get();
        vehicle != nullptr && dynamic_cast<const ICameraVehicle*>(vehicle) == nullptr) {
        checks.Problem("_playerController", "the component referred to is not the player's vehicle");
    }
}

void CameraRotationBehavior::Enter(CameraController& camera) {
    ShowVirtualCamera(_virtualCamera, true);
    _camera = &camera;
    _cameraTransform = camera.GetTransform();
}

void CameraRotationBehavior::Exit() { ShowVirtualCamera(_virtualCamera, false); }

bool CameraRotationBehavior::VehicleAlive() {
    // A vehicle that is gone counts as dead; none authored never stops the aim.
    if (_playerController.Id().IsNull()) {
        return true;
    }
    const auto* vehicle = dynamic_cast<const ICameraVehicle*>(_playerController.get());
    return vehicle != nullptr && !vehicle->isDead();
}

void CameraRotationBehavior::FrameTick() {
    if (_camera == nullptr || !VehicleAlive() || !_camera->verticalRotateObject.alive() ||
        !UI::JoystickOverride::Pressed) {
        return;
    }
    const UI::JoystickOverride* joystick = _camera->joystick.get();
    if (joystick == nullptr) {
        _noJoystick.Warn("The camera rig has no aim joystick: manual aiming is off");
        return;
    }
    Aim(joystick->Direction(), platform::Time::DeltaTime());
}

void CameraRotationBehavior::Aim(platform::Vector2 direction, float seconds) {
    platform::Transform* tower = _carTower.get();
    platform::Transform* pivot = _camera != nullptr ? _camera->verticalRotateObject.get() : nullptr;
    const platform::Transform* frame = _cameraTransform.get();
    if (tower == nullptr || pivot == nullptr || frame == nullptr) {
        _noTower.Warn("The camera rig's rotate mode has no turret or pitch pivot to turn");
        return;
    }
    tower->SetRotation(platform::AngleAxis(direction.x * _horizontalSense * seconds, frame->Up()) *
                       tower->Rotation());
    pivot->SetRotation(platform::AngleAxis(direction.y * _verticalSense * seconds, -frame->Right()) *
                       pivot->Rotation());
    // The turret keeps only its heading, and the pivot its pitch under that
    // heading, so the limit below measures pitch alone. (Keeping the pivot's
    // own heading instead lets a pitch pushed against a limit, turned one way
    // and turned back about a slightly different axis, creep sideways off the
    // turret frame by frame until the gun no longer points where it aims.)
    const Vector3 towerAngles = platform::EulerAngles(tower->Rotation());
    tower->SetRotation(platform::Euler(0.0f, towerAngles.y, 0.0f));
    const Vector3 pivotAngles = platform::EulerAngles(pivot->Rotation());
    pivot->SetRotation(platform::Euler(pivotAngles.x, towerAngles.y, 0.0f));
    ApplyPitchLimit(*tower, *pivot);
}

void CameraRotationBehavior::ApplyPitchLimit(platform::Transform& tower, platform::Transform& pivot) const {
    Vector3 level = platform::ProjectOnPlane(tower.Forward(), platform::Axis::Up);
    const float length = platform::Magnitude(level);
    level = length > 0.00001f ? level / length : Vector3(0.0f);
    const Vector3 forward = pivot.Forward();
    const Vector3 right = pivot.Right();
    float pitch = platform::Angle(forward, level);
    if (platform::Dot(right, platform::Cross(forward, level)) < 0.0f) {
        pitch = -pitch;  // the pivot looks below the turret's horizon
    }
    const float sign = pitch >= 0.0f ? 1.0f : -1.0f;
    float correction = 0.0f;
    if (pitch > _topPoint) {
        correction = (std::abs(pitch) - _topPoint) * sign;
    } else if (pitch < -_bottomPoint) {
        correction = (std::abs(pitch) - _bottomPoint) * sign;
    } else {
        return;
    }
    pivot.SetRotation(platform::AngleAxis(correction, right) * pivot.Rotation());
}

}  // namespace Implementations::CameraControllers
