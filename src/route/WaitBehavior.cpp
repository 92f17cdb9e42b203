/*
 * Leaves both the check of the authored delay and the timed finish of the step to the shared wait
 * helpers.
 */
#include "route/WaitBehavior.h"

#include "route/StepWaits.h"

namespace Implementations::Path::Behavior {

void WaitBehavior::CheckContent(platform::ContentChecks& checks) const {
    CheckWaitSeconds(checks, "_delaySeconds", _delaySeconds);
}

void WaitBehavior::Execute(StepDone callback) { StartWait(_delaySeconds, std::move(callback)); }

}  // namespace Implementations::Path::Behavior
