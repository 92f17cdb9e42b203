/*
 * Produces a fading noise offset from a seed and an accumulated age. The constructor turns
 * unusable inputs into zeros, which lets Advance() divide by the fade times without further
 * checks. Once the age passes both fades, the instance is finished for good and returns zero.
 */
#include "platform/kits/shake/CameraShakeInstance.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float Lattice(std::uint32_t seed, std::int64_t cell) {
    // A small integer hash; its top bits become a value in [-1, 1].
    auto h = static_cast<std::uint32_t>(cell) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits divided by 2^23 span 0 to just under 2: a shifted value of 0 gives -1, and
    // 8388608 gives 0.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

bool Usable(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

CameraShakeInstance::CameraShakeInstance(float magnitude, float roughness, float fadeIn, float fadeOut,
                                         std::uint32_t seed)
    : _magnitude(std::isfinite(magnitude) ? std::abs(magnitude) : 0.0f),
      _roughness(Usable(roughness) ? roughness : 0.0f),
      _fadeIn(Usable(fadeIn) ? fadeIn : 0.0f),
      _fadeOut(Usable(fadeOut) ? fadeOut : 0.0f),
      _seed(seed),
      _finished(false) {}

float CameraShakeInstance::Noise(std::uint32_t seed, float x) {
    const float cell = std::floor(x);
    const float t = x - cell;
    const auto index = static_cast<std::int64_t>(cell);
    // This curve is flat at both ends, so neighbouring cells join without a kink; t = 0.5 gives s
    // = 0.5.
    const float s = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    const float a = Lattice(seed, index);
    const float b = Lattice(seed, index + 1);
    return a + (b - a) * s;
}

Vector3 CameraShakeInstance::Advance(float seconds) {
    if (_finished) {
        return Vector3(0.0f);
    }
    _age += std::max(0.0f, seconds);
    if (_age < _fadeIn) {
        _fade = _age / _fadeIn;
    } else if (_age < _fadeIn + _fadeOut) {
        // With a fade-in of 1 s and a fade-out of 2 s, age 2 gives 1 - 1/2 = 0.5.
        _fade = 1.0f - (_age - _fadeIn) / _fadeOut;
    } else {
        _fade = 0.0f;
        _finished = true;
        return Vector3(0.0f);
    }
    // Scaled by the fade as well, so the noise slows down as it weakens.
    _tick += std::max(0.0f, seconds) * _roughness * _fade;
    const float strength = _magnitude * _fade;
    return Vector3(Noise(_seed, _tick), Noise(_seed + 1, _tick + 31.7f), Noise(_seed + 2, _tick + 67.3f)) * strength;
}

}  // namespace platform
