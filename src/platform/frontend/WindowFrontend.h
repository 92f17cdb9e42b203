#pragma once

#include "platform/core/WorldSystem.h"

#include <memory>
#include <stdexcept>

namespace platform {

class EventSystem;
class World;

// Thrown when no window can be opened (no display); the app then runs headless.
class FrontendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game on a desktop screen: an SDL window with an OpenGL context that
// draws every active canvas (images as filled, fill-cut rectangles, labels as
// text) in sort order at the frame loop's render point, and turns mouse and
// touch input into pointer events. The UI is laid out in the UI screen's
// pixels and drawn scaled to the window.
class WindowFrontend final : public WorldSystem {
public:
    // Opens the window and adds itself to the world; throws FrontendError
    // when there is no display to open it on.
    WindowFrontend(World& world, EventSystem& events);
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Handles window and input events; false once the player closed the window.
    bool PumpEvents();
    // Seconds since the previous call, and waits so frames keep to the target frame rate.
    float PaceFrame();

    void Render() override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
