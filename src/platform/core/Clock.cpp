/*
 * Holds the current clock as a plain, unowned pointer, null at first.
 */
#include "platform/core/Clock.h"

namespace platform {
namespace {
Clock* current = nullptr;
}

Clock* Clock::Current() { return current; }

void Clock::SetCurrent(Clock* clock) { current = clock; }

}  // namespace platform
