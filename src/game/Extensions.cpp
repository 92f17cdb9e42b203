/*
 * Provides unclamped interpolation, a clamped range mapping and integer texts served from a shared
 * table.
 */
#include "game/Extensions.h"

#include <algorithm>

namespace Implementations::Game {

const std::array<std::string, 1000>& Extensions::ThousandInts() {
    // A function-local static is built once, even when several threads make the first call.
    static const std::array<std::string, 1000> texts = [] {
        std::array<std::string, 1000> built;
        for (int i = 0; i < static_cast<int>(built.size()); ++i) {
            built[static_cast<std::size_t>(i)] = std::to_string(i);
        }
        return built;
    }();
    return texts;
}

float Extensions::Lerp(float a, float b, float t) {
    // Kept in this operand order: it rounds differently from a + (b - a) * t.
    return b * t + (1.0f - t) * a;
}

float Extensions::InverseLerp(float a, float b, float v) {
    return (v - a) / (b - a);
}

float Extensions::Remap(float value, float inputMin, float inputMax, float outputMin,
                        float outputMax) {
    // For example, 15 from 10..20 onto 0..100 gives t = 0.5 and 50, while 25 gives 150, cut to
    // 100.
    const float t = (value - inputMin) / (inputMax - inputMin);
    const float mapped = t * outputMax + (1.0f - t) * outputMin;
    // Expects outputMin <= outputMax; with bounds 100 and 0, a mapped 50 would return 100.
    if (mapped < outputMin) {
        return outputMin;
    }
    return std::min(mapped, outputMax);
}

std::string Extensions::GetString(int value) {
    // The sign test keeps negatives away from the unsigned index.
    if (value >= 0 && value < static_cast<int>(ThousandInts().size())) {
        return ThousandInts()[static_cast<std::size_t>(value)];
    }
    return std::to_string(value);
}

}  // namespace Implementations::Game
