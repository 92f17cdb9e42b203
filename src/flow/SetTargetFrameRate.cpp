/*
 * Requests 60 frames per second from the platform when the component starts.
 */
#include "flow/SetTargetFrameRate.h"

#include "platform/core/Time.h"

namespace Implementations::Game {

void SetTargetFrameRate::Start() { platform::Time::SetTargetFrameRate(FrameRate); }

}  // namespace Implementations::Game
