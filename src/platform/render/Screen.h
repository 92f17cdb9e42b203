#pragma once

namespace platform {

// The size in pixels of the picture the cameras draw into: the window's
// drawable area, or a landscape 1280x720 in headless runs. Screen points
// have their origin at the bottom-left corner with y pointing up.
class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    static int Width();
    static int Height();
    // Sizes below one pixel are a frontend bug and throw.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(DefaultWidth, DefaultHeight); }
};

}  // namespace platform
