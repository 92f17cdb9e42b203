/*
 * Holds the look rotation that turning modes aim with and the check on the references they are
 * authored with.
 */
#include "camera/CameraModeParts.h"

#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"

namespace Implementations::CameraControllers {

platform::Quaternion LookRotationOrKeep(const platform::Vector3& from, const platform::Vector3& to,
                                        const platform::Quaternion& current) {
    const platform::Vector3 direction = to - from;
    // Tested before LookRotation, which needs a direction of some length.
    if (platform::Magnitude(direction) <= 0.00001f) {
        return current;
    }
    return platform::LookRotation(direction, platform::Axis::Up);
}

// `tower` is a pointer so that a mode without a turret can pass null and skip that check.
void CheckModeParts(platform::ContentChecks& checks, const platform::Handle<platform::VirtualCamera>& camera,
                    const platform::Handle<platform::Transform>* tower) {
    if (!camera.alive()) {
        checks.Problem("_virtualCamera", "a camera mode needs its virtual camera");
    }
    if (tower != nullptr && !tower->alive()) {
        checks.Problem("_carTower", "a camera mode needs the turret it turns");
    }
}

}  // namespace Implementations::CameraControllers
