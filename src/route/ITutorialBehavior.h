#pragma once

#include "route/StepRunner.h"

namespace Implementations::Tutorials {

using Path::StepDone;

// A step of a tutorial. Most steps wait, after doing their part, until they
// are told they may go on (`NextBehavior`, through TutorialNextBehaviorSignal).
class ITutorialBehavior {
public:
    virtual ~ITutorialBehavior() = default;

    bool nextBehavior() const { return _nextBehavior; }
    void nextBehavior(bool value) { _nextBehavior = value; }
    virtual void Execute(StepDone action) = 0;
    // Lets the step go on. The flag is never reset, so a step run again goes
    // on at its first test.
    void NextBehavior() { _nextBehavior = true; }
    // The level ended before the tutorial did: takes back what this step
    // left on screen or in force (a dimming, a hint). Safe to call on a step
    // that never ran, and more than once.
    virtual void EndWithLevel() {}

protected:
    bool _nextBehavior = false;
};

}  // namespace Implementations::Tutorials
