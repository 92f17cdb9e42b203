#include "route/WaitBehavior.h"

#include "route/StepWaits.h"

namespace Implementations::Path::Behavior {

void WaitBehavior::CheckContent(platform::ContentChecks& checks) const {
    if (!(_delaySeconds >= 0.0f)) {
        checks.Problem("_delaySeconds", "a wait cannot be negative");
    }
}

void WaitBehavior::Execute(StepDone callback) {
    platform::Object& owner = callback.Owner();
    WaitThenDone(owner, _delaySeconds, std::move(callback)).Forget();
}

}  // namespace Implementations::Path::Behavior
