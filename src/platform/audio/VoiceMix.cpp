/*
 * Turns a source's position and settings into a gain, a pan and two ear levels, using functions
 * that keep no state. ComputeVoiceMix measures the distance once and uses it for both the roll-off
 * and the direction behind the pan.
 */
#include "platform/audio/VoiceMix.h"

#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Clamps to [0, 1], with NaN reading as 0 so a broken setting mutes instead
// of spreading NaN into the device.
float Unit(float value) {
    return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

float DistanceAttenuation(float distance, float minDistance, float maxDistance) {
    const float nearest = std::max(minDistance, 0.0f);
    const float farthest = std::max(maxDistance, nearest);
    const float clamped = std::max(distance, 0.0f);
    if (clamped <= nearest) {
        return 1.0f;
    }
    // With a minimum of 2 and a maximum of 10, distance 4 gives 0.5, while 50 is held at 10 and
    // gives 0.2.
    return nearest / std::min(clamped, farthest);
}

void PanToEars(float pan, float& left, float& right) {
    const float clamped = std::clamp(pan, -1.0f, 1.0f);
    left = clamped > 0.0f ? 1.0f - clamped : 1.0f;
    right = clamped < 0.0f ? 1.0f + clamped : 1.0f;
}

VoiceMix ComputeVoiceMix(const VoiceMixInput& input) {
    const float blend = Unit(input.spatialBlend);
    const Vector3 offset = input.sourcePosition - input.listenerPosition;
    const float distance = Magnitude(offset);
    const float attenuation = DistanceAttenuation(distance, input.minDistance, input.maxDistance);

    VoiceMix mix;
    // At blend 0.5 an attenuation of 0.2 scales the volume by 1 + (0.2 - 1) * 0.5 = 0.6.
    mix.gain = input.mute ? 0.0f : Unit(input.volume) * (1.0f + (attenuation - 1.0f) * blend);
    constexpr float OnTheEars = 1e-4f;
    // Dividing by a distance near zero gives no usable direction, so the pan keeps its default of
    // 0.
    if (distance > OnTheEars) {
        const float side = Dot(offset / distance, Normalized(input.listenerRight));
        mix.pan = std::clamp(side * blend, -1.0f, 1.0f);
    }
    PanToEars(mix.pan, mix.left, mix.right);
    return mix;
}

}  // namespace platform
