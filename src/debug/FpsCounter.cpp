/*
 * Keeps a ring of whole-number frame rates and publishes their mean. The ring is rebuilt with
 * zeros whenever its size no longer matches frameRange.
 */
#include "debug/FpsCounter.h"

#include "platform/core/Time.h"

#include <cstdint>
#include <limits>

void FpsCounter::Update() { Sample(platform::Time::DeltaTime()); }

void FpsCounter::Sample(float frameSeconds) {
    if (fpsBuffer.empty() || static_cast<int>(fpsBuffer.size()) != frameRange) {
        // Raised before the ring is sized, which also keeps the division below from being by zero.
        if (frameRange < 1) {
            frameRange = 1;
        }
        fpsBuffer.assign(static_cast<std::size_t>(frameRange), 0);
        fpsBufferIndex = 0;
    }
    // A paused game (time scale 0) has no rate to take; 1/0 would not fit an int.
    if (!(frameSeconds > 0.0f)) {
        return;
    }
    const float rate = 1.0f / frameSeconds;
    constexpr float Largest = static_cast<float>(std::numeric_limits<int>::max() / 2);
    fpsBuffer[static_cast<std::size_t>(fpsBufferIndex)] = rate >= Largest ? static_cast<int>(Largest)
                                                                          : static_cast<int>(rate);
    if (++fpsBufferIndex >= frameRange) {
        fpsBufferIndex = 0;
    }
    // Summed in 64 bits, as a few samples at the cap would overflow an int. With a range of 4 and
    // samples 60, 60, 0, 0 the result is 30.
    std::int64_t sum = 0;
    for (const int sample : fpsBuffer) {
        sum += sample;
    }
    _fps = static_cast<int>(sum / frameRange);
}
