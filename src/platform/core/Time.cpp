/*
 * Forwards each read and write to the clock the current world installed, and throws when there is
 * none. Nothing is kept here, so values change as soon as the world's loop moves its clock.
 */
#include "platform/core/Time.h"

#include "platform/core/Clock.h"

#include <stdexcept>

namespace platform {
namespace {

Clock& Current() {
    Clock* clock = Clock::Current();
    if (clock == nullptr) {
        throw std::logic_error("Time was read with no running world; create a World first");
    }
    return *clock;
}

}  // namespace

float Time::DeltaTime() {
    const Clock& clock = Current();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}

float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }

float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }

double Time::TimeSinceStart() {
    const Clock& clock = Current();
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}

double Time::UnscaledTimeSinceStart() { return Current().unscaledTime; }

float Time::TimeScale() { return Current().timeScale; }

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too; zero
    // passes.
    if (!(scale >= 0)) {
        throw std::invalid_argument("time scale must be zero or positive");
    }
    // The current frame's deltaTime is already worked out, so the new scale first counts in the
    // next Tick.
    Current().timeScale = scale;
}

std::uint64_t Time::FrameCount() { return Current().frameCount; }

int Time::TargetFrameRate() { return Current().targetFrameRate; }

void Time::SetTargetFrameRate(int framesPerSecond) {
    Current().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}

bool Time::InFixedStep() { return Current().inFixedStep; }

}  // namespace platform
