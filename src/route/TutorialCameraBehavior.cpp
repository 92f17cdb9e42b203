/*
 * Fires the camera mode change, then holds the step until _nextBehavior is set, here or from
 * outside.
 */
#include "route/TutorialCameraBehavior.h"

#include "game/Signals.h"
#include "route/StepWaits.h"

#include <string>

namespace Implementations::Tutorials {

void TutorialCameraBehavior::Execute(StepDone action) {
    _signalBus->Fire(Game::CameraChangeSignal{std::string(_cameraTutorialSet ? TutorialMode : RotateMode)});
    if (_autoNextBehavior) {
        _nextBehavior = true;
    }
    // Fetched first: argument order is unspecified, so the move below could empty action before
    // its owner was read.
    platform::Object& owner = action.Owner();
    Path::WaitFlagThenDone(owner, _nextBehavior, std::move(action)).Forget();
}

}  // namespace Implementations::Tutorials
