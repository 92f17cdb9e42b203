#pragma once

#include "platform/core/WorldSystem.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class EventSystem;
class World;

// Thrown when no window can be opened (no display); the app then runs headless.
class FrontendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Reads "WxH" (e.g. "720x1280"); nothing for anything else or sizes below 1.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

// The largest portrait (9:16) size that fits an area, for a window that fits
// the display's usable area.
WindowSize FitPortrait(int areaWidth, int areaHeight);

struct WindowOptions {
    // The window's size; fitted to the display's usable area when not given.
    std::optional<WindowSize> size;
};

// Frame times measured by the window: each Render from start to the swap.
struct FrameTimes {
    std::size_t frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
};

// The game on a desktop screen: an SDL window with an OpenGL 3.3 context.
// At the frame loop's render point it draws the main camera's view of the
// world (WorldRenderer), world canvases where they stand, then every live
// screen canvas in draw order (images as filled, fill-cut rectangles, labels
// in the game's TTF font at the canvas's scale), and turns mouse and touch
// input into pointer events. The UI and the cameras are laid out in the
// window's own size, which follows resizing. F3 shows the debug lines.
class WindowFrontend final : public WorldSystem {
public:
    // Opens the window and adds itself to the world; throws FrontendError
    // when there is no display to open it on.
    WindowFrontend(World& world, EventSystem& events, WindowOptions options = {});
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Handles window and input events; false once the player closed the window.
    bool PumpEvents();
    // Seconds since the previous call, and waits so frames keep to the target frame rate.
    float PaceFrame();

    void Render() override;

    // Writes the next rendered frame to `file` as a PNG.
    void CaptureNextFrame(std::filesystem::path file);
    // Whether the requested capture was written; set once that frame is drawn.
    std::optional<bool> CaptureWritten() const;
    FrameTimes MeasuredFrameTimes() const;
    // Starts measuring afresh (after a warm-up, say).
    void ClearFrameTimes();
    WindowSize Size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
