#pragma once

#include "route/StepRunner.h"

namespace Implementations::Path {

// A step of a level's route, authored in the route's list. It reports done
// through `callback` once, or never, which holds the route at that step.
class IPathBehavior {
public:
    virtual ~IPathBehavior() = default;
    virtual void Execute(StepDone callback) = 0;
};

}  // namespace Implementations::Path
