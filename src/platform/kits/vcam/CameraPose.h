#pragma once

#include "platform/math/MathTypes.h"

namespace platform {

// One picture of the world as a camera takes it: where it stands, where it
// looks and how wide (vertical field of view in degrees).
struct CameraPose {
    Vector3 position{0.0f, 0.0f, 0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

}  // namespace platform
