#pragma once

#include <memory>

namespace Implementations::CameraControllers {

class CameraController;

// A camera mode of the rig: entered when it becomes current, ticked after
// each frame's updates while it is, exited when another takes over. Enter and
// FrameTick may switch modes themselves (CameraController::SetBehavior); the
// switch is complete when that call returns.
class ICameraBehaviors {
public:
    virtual ~ICameraBehaviors() = default;
    virtual void Enter(CameraController& camera) = 0;
    virtual void FrameTick() = 0;
    virtual void Exit() = 0;
    // A copy with the same authored settings, for a cloned rig.
    virtual std::unique_ptr<ICameraBehaviors> Clone() const = 0;
};

}  // namespace Implementations::CameraControllers
