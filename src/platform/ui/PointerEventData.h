#pragma once

#include "platform/math/MathTypes.h"

namespace platform {

// One pointer (a finger or the mouse) as an event handler sees it, in screen
// pixels from the bottom-left corner.
struct PointerEventData {
    Vector2 position{0.0f, 0.0f};
    // Movement since the previous event of this pointer.
    Vector2 delta{0.0f, 0.0f};
    // Where the pointer went down.
    Vector2 pressPosition{0.0f, 0.0f};
    int pointerId = 0;
};

}  // namespace platform
