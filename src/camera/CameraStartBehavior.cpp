/*
 * Shows one virtual camera between Enter and Exit and does no aiming.
 */
#include "camera/CameraStartBehavior.h"

#include "camera/CameraModeParts.h"

namespace Implementations::CameraControllers {

void CameraStartBehavior::CheckContent(platform::ContentChecks& checks) const {
    // Null skips the turret check, since this mode turns nothing.
    CheckModeParts(checks, _virtualCamera, nullptr);
}

void CameraStartBehavior::Enter(CameraController& /*camera*/) { ShowVirtualCamera(_virtualCamera, true); }

void CameraStartBehavior::Exit() { ShowVirtualCamera(_virtualCamera, false); }

}  // namespace Implementations::CameraControllers
