#pragma once

#include "platform/core/Component.h"

// The camera shake an explosion sets off, on the one shaker of the camera-shake
// kit. Used only through its static members.
class CameraShakeEvent final : public platform::Component {
public:
    static float magnitude;
    static float roughness;
    static float fadeInTime;   // seconds
    static float fadeOutTime;  // seconds

    // One shake with the values above. Without a shaker it does nothing and
    // warns once, so the explosion that called it still runs its other steps.
    static void Shake();
};
