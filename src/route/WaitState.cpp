/*
 * Gives cut scenes the same checked, timed pause as the route, through the wait helpers in Path.
 */
#include "route/WaitState.h"

#include "route/StepWaits.h"

namespace Implementations::CutScenes::States {

void WaitState::CheckContent(platform::ContentChecks& checks) const {
    Path::CheckWaitSeconds(checks, "_delaySeconds", _delaySeconds);
}

void WaitState::Execute(StepDone callback) { Path::StartWait(_delaySeconds, std::move(callback)); }

}  // namespace Implementations::CutScenes::States
