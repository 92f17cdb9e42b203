#include "route/WaitState.h"

#include "route/StepWaits.h"

namespace Implementations::CutScenes::States {

void WaitState::CheckContent(platform::ContentChecks& checks) const {
    if (!(_delaySeconds >= 0.0f)) {
        checks.Problem("_delaySeconds", "a wait cannot be negative");
    }
}

void WaitState::Execute(StepDone callback) {
    platform::Object& owner = callback.Owner();
    Path::WaitThenDone(owner, _delaySeconds, std::move(callback)).Forget();
}

}  // namespace Implementations::CutScenes::States
