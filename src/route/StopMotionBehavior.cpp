/*
 * Stops the vehicle and reports done within the same call, so the route's next step can start at
 * the next frame's test.
 */
#include "route/StopMotionBehavior.h"

#include "player/States/CharacterIdleBehavior.h"

#include <stdexcept>

namespace Implementations::Path::Behavior {

void StopMotionBehavior::CheckContent(platform::ContentChecks& checks) const {
    if (!_playerController) {
        checks.Problem("_playerController", "the step needs the vehicle it stops");
    }
}

void StopMotionBehavior::Execute(StepDone callback) {
    Characters::PlayerController* vehicle = _playerController.get();
    if (vehicle == nullptr) {
        // Execute starts no flow of its own, so this throw reaches RunSteps and ends the whole
        // run.
        throw std::runtime_error("StopMotionBehavior has no vehicle to stop");
    }
    vehicle->newSpeed = 0.0f;
    vehicle->SetState(std::make_unique<Characters::States::CharacterIdleBehavior>());
    callback();
}

}  // namespace Implementations::Path::Behavior
