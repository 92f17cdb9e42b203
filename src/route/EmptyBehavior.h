#pragma once

#include "route/ITutorialBehavior.h"
#include "route/StepWaits.h"

#include "platform/content/TypeSchema.h"

namespace Implementations::Tutorials {

// Does nothing but wait until it may go on.
class EmptyBehavior final : public ITutorialBehavior {
public:
    static void Describe(platform::TypeSchema<EmptyBehavior>& /*schema*/) {}

    void Execute(StepDone action) override {
        platform::Object& owner = action.Owner();
        Path::WaitFlagThenDone(owner, _nextBehavior, std::move(action)).Forget();
    }
};

}  // namespace Implementations::Tutorials
