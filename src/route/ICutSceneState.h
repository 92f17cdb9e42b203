#pragma once

#include "route/StepRunner.h"

namespace Implementations::CutScenes {

using Path::StepDone;

// A state of a cut-scene: a timed pause or an authored event.
class ICutSceneState {
public:
    virtual ~ICutSceneState() = default;
    virtual void Execute(StepDone callback) = 0;
};

}  // namespace Implementations::CutScenes
