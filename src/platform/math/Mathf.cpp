#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

float Clamp(float value, float min, float max) {
    // Written out rather than std::clamp, which is undefined for min > max.
    if (value < min) {
        return min;
    }
    return value > max ? std::max(max, min) : value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return std::lerp(a, b, Clamp01(t));
}

float LerpUnclamped(float a, float b, float t) {
    return std::lerp(a, b, t);
}

float InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * std::max(maxDelta, 0.0f);
}

bool Approximately(float a, float b) {
    constexpr float Tiny = 8.0f * std::numeric_limits<float>::denorm_min();
    return std::abs(b - a) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Tiny);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can leave a tiny negative t at exactly `length` (or a hair
    // outside the range); the range is half-open, so fold those back.
    if (wrapped >= length || wrapped < 0.0f) {
        return 0.0f;
    }
    return wrapped + 0.0f;  // turns -0 into +0
}

float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace platform
