#pragma once

namespace platform {

// An engine system that the frame loop calls at fixed points of each frame:
// physics simulates inside each step and then reports contacts; the camera
// brain and shake run after LateUpdate; the window frontend renders.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void Simulate(float /*stepSeconds*/) {}
    virtual void DispatchContacts() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
};

}  // namespace platform
