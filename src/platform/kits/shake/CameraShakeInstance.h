#pragma once

#include "platform/math/MathTypes.h"

#include <cstdint>

namespace platform {

// One shake: smooth noise in three channels whose strength rises from 0 to
// its magnitude over the fade-in and falls back to exactly 0 over the
// fade-out. Roughness is how fast the noise changes (cycles per second at
// full strength).
class CameraShakeInstance {
public:
    CameraShakeInstance() = default;
    CameraShakeInstance(float magnitude, float roughness, float fadeIn, float fadeOut, std::uint32_t seed);

    // Advances by `seconds` and returns the offset in each channel (-magnitude..magnitude).
    Vector3 Advance(float seconds);
    bool Finished() const { return _finished; }
    // 0..1: where the strength stands between none and the full magnitude.
    float Fade() const { return _fade; }

    // Smooth noise in [-1, 1] at `x`, the same for the same seed and x.
    static float Noise(std::uint32_t seed, float x);

private:
    float _magnitude = 0.0f;
    float _roughness = 0.0f;
    float _fadeIn = 0.0f;
    float _fadeOut = 0.0f;
    float _age = 0.0f;
    float _tick = 0.0f;
    float _fade = 0.0f;
    std::uint32_t _seed = 0;
    bool _finished = true;
};

}  // namespace platform
