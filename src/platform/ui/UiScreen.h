#pragma once

#include "platform/math/MathTypes.h"

namespace platform {

// The size in pixels of the screen the UI is laid out on. The window frontend
// sets it from the display; headless runs keep the default, a portrait phone.
// Screen space has its origin at the bottom-left corner with y pointing up.
class UiScreen {
public:
    static constexpr Vector2 DefaultSize{1080.0f, 1920.0f};

    static Vector2 Size();
    // Sizes below one pixel are a frontend bug and throw.
    static void SetSize(const Vector2& pixels);
    static void ResetSize() { SetSize(DefaultSize); }
};

}  // namespace platform
