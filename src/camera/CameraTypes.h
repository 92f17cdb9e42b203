#pragma once

namespace Implementations::CameraControllers {

// Registers the camera rig, its modes, the kick and the aim joystick with the
// content loader; called once at start-up before content loads.
void RegisterCameraTypes();

}  // namespace Implementations::CameraControllers
