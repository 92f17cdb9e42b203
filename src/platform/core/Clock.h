#pragma once

#include <cstdint>

namespace platform {

// The game clock of one world: what `Time` reads and what the frame loop and
// the task scheduler advance. One clock is current at a time (the running
// world's); tests that drive the scheduler alone install their own.
struct Clock {
    double time = 0;          // scaled seconds since the world started
    double unscaledTime = 0;  // real seconds since the world started
    double fixedTime = 0;     // scaled seconds covered by physics steps
    float deltaTime = 0;      // scaled length of the current frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    std::uint64_t frameCount = 0;       // frames begun so far; the first frame is 1
    std::uint64_t physicsStepCount = 0; // physics steps begun so far
    int targetFrameRate = -1;           // -1: as fast as the machine allows
    bool inFixedStep = false;

    static Clock* Current();
    // Makes `clock` the one `Time` reads; pass null to clear.
    static void SetCurrent(Clock* clock);
};

}  // namespace platform
