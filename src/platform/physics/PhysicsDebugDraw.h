#pragma once

#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

namespace platform {

// One coloured segment of the physics debug picture, world space.
struct DebugLine {
    Vector3 from{0, 0, 0};
    Vector3 to{0, 0, 0};
    Color color;
};

// The colours of the debug picture: solid colliders, triggers, sleeping
// bodies and the contact points of the last step.
struct DebugColors {
    static constexpr Color Static{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr Color Dynamic{0.2f, 0.9f, 0.3f, 1.0f};
    static constexpr Color Kinematic{0.3f, 0.6f, 1.0f, 1.0f};
    static constexpr Color Sleeping{0.2f, 0.4f, 0.2f, 1.0f};
    static constexpr Color Trigger{1.0f, 0.8f, 0.1f, 1.0f};
    static constexpr Color Contact{1.0f, 0.2f, 0.2f, 1.0f};
};

}  // namespace platform
