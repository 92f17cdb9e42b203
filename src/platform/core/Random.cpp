/*
 * Draws floats and ints from one shared engine that starts from a fixed seed, so the order of
 * calls decides what each one returns.
 */
#include "platform/core/Random.h"

namespace platform {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{0x1eaf5eedULL};
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, max)(Engine());
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }

}  // namespace platform
