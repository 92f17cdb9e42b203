#pragma once

#include <cstdint>

namespace platform {

// The running world's clock as game code reads it. Inside a physics step
// DeltaTime() is the step length and TimeSinceStart() the physics time, so a
// flow resumed by NextPhysicsStep() moves things by the step it runs in.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    // Scaled seconds since the world started (physics time inside a step).
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static float TimeScale();
    // Scales game time: delays stretch and physics steps come less often.
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    static int TargetFrameRate();
    // The frame rate the window frontend paces itself to; -1 for no pacing.
    static void SetTargetFrameRate(int framesPerSecond);
    static bool InFixedStep();
};

}  // namespace platform
