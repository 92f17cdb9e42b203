#pragma once

namespace Implementations::CameraControllers {

// The player's vehicle as the camera rig sees it: manual aiming stops once
// it is dead. The vehicle component implements it; the rig refers to the
// vehicle through content.
class ICameraVehicle {
public:
    virtual ~ICameraVehicle() = default;
    virtual bool isDead() const = 0;
};

}  // namespace Implementations::CameraControllers
