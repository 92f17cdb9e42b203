#pragma once

#include "route/IPathBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::Path::Behaviors {

// Lets the current tutorial step go on, at its place in the route.
class TutorialNextBehavior final : public IPathBehavior {
public:
    static void Describe(platform::TypeSchema<TutorialNextBehavior>& /*schema*/) {}

    void Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }
    void Execute(StepDone callback) override;

private:
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Path::Behaviors
