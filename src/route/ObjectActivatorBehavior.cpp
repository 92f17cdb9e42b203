#include "route/ObjectActivatorBehavior.h"

#include "route/StepWaits.h"

#include <stdexcept>
#include <utility>

namespace Implementations::Tutorials {

void ObjectActivatorBehavior::CheckContent(platform::ContentChecks& checks) const {
    if (!_gameObject) {
        checks.Problem("_gameObject", "the step needs the object it shows or hides");
    }
}

void ObjectActivatorBehavior::Execute(StepDone action) {
    platform::Object& owner = action.Owner();
    Run(owner, *this, std::move(action)).Forget();
}

void ObjectActivatorBehavior::EndWithLevel() {
    if (!std::exchange(_shown, false)) {
        return;
    }
    if (platform::GameObject* object = _gameObject.get()) {
        object->SetActive(false);
    }
}

// A flow of its own even before its first wait, so a missing object holds the
// tutorial at this step instead of ending the run.
platform::Task ObjectActivatorBehavior::Run(platform::Object& owner, ObjectActivatorBehavior& step,
                                            StepDone action) {
    platform::GameObject* object = step._gameObject.get();
    if (object == nullptr) {
        throw std::runtime_error("ObjectActivatorBehavior has no object to show or hide");
    }
    object->SetActive(step._objectActive);
    step._shown = step._objectActive;
    if (step._autoNextBehavior) {
        step._nextBehavior = true;
    }
    co_await Path::WaitFlagThenDone(owner, step._nextBehavior, std::move(action));
}

}  // namespace Implementations::Tutorials
