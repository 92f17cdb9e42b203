#pragma once

#include <array>
#include <string>

namespace Implementations::Game {

// Small numeric and text helpers shared by the game, all in single precision.
class Extensions {
public:
    Extensions() = delete;

    // The decimal texts "0" to "999", element i holding the text of i; built
    // on first use and never changed.
    static const std::array<std::string, 1000>& ThousandInts();

    // a * (1 - t) + b * t, without clamping t.
    static float Lerp(float a, float b, float t);
    // (v - a) / (b - a), without clamping; a == b divides by zero.
    static float InverseLerp(float a, float b, float v);
    // Maps value from the input range onto the output range, clamped to the
    // output range (a value outside the input range gives the nearer bound).
    static float Remap(float value, float inputMin, float inputMax, float outputMin,
                       float outputMax);
    // The decimal text of value. For 0 to 999 it is a copy of the shared cached
    // text, which fits the string's own small buffer, so the call allocates
    // nothing; other values are converted anew each call.
    static std::string GetString(int value);
};

}  // namespace Implementations::Game
