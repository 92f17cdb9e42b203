#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The game's one source of randomness. Seeded from the command line so that a
// headless run with the same seed and input plays the same game.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // A float in [min, max].
    static float Range(float min, float max);
    // An int in [min, max) like the usual engine convention; min when max <= min.
    static int Range(int min, int max);
    // A float in [0, 1].
    static float Value();

private:
    static std::mt19937_64& Engine();
};

}  // namespace platform
