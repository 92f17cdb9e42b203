/*
 * Sends the vehicle to one control point of a spline and reports done on arrival. Execute hands
 * the callback to the Drive flow, which checks its inputs, sets speed and state, then polls a
 * Goal. The goal's position and progress are read once at the start, while the vehicle and its
 * follower are looked up anew at each test.
 */
#include "route/MotionBehavior.h"

#include "player/States/CharacterMoveBehavior.h"

#include "platform/math/Vector.h"
#include "platform/tasks/Waits.h"

#include <stdexcept>
#include <string>

namespace Implementations::Path::Behavior {

void MotionBehavior::CheckContent(platform::ContentChecks& checks) const {
    if (!_playerController) {
        checks.Problem("_playerController", "the step needs the vehicle it drives");
    }
    // Valid points run from 0 to the count minus one: with 5 points, 4 passes and 5 is a problem.
    // The null test comes first because the count is read from the spline.
    const platform::Spline* spline = _splineComputer.get();
    if (spline == nullptr) {
        checks.Problem("_splineComputer", "the step needs the route spline");
    } else if (_numberPoint < 0 || static_cast<std::size_t>(_numberPoint) >= spline->ControlPointCount()) {
        checks.Problem("_numberPoint", "point " + std::to_string(_numberPoint) + " is not one of the spline's " +
                                           std::to_string(spline->ControlPointCount()) + " points");
    }
}

void MotionBehavior::Execute(StepDone callback) {
    platform::Object& owner = callback.Owner();
    Drive(owner, *this, std::move(callback)).Forget();
}

platform::Task MotionBehavior::Drive(platform::Object& /*owner*/, MotionBehavior& step, StepDone done) {
    Characters::PlayerController* vehicle = step._playerController.get();
    const platform::Spline* spline = step._splineComputer.get();
    if (vehicle == nullptr || spline == nullptr) {
        throw std::runtime_error("MotionBehavior has no vehicle or no spline to drive along");
    }
    if (vehicle->isDead()) {
        co_return;  // a dead vehicle holds the route here for good
    }
    // The position and progress below are looked up by this index, so a bad one has to end the
    // flow here, with `done` uncalled.
    if (step._numberPoint < 0 || static_cast<std::size_t>(step._numberPoint) >= spline->ControlPointCount()) {
        throw std::out_of_range("MotionBehavior drives to point " + std::to_string(step._numberPoint) +
                                " of a spline with " + std::to_string(spline->ControlPointCount()));
    }
    const auto point = static_cast<std::size_t>(step._numberPoint);
    vehicle->newSpeed = step._moveSpeed;
    vehicle->SetState(std::make_unique<Characters::States::CharacterMoveBehavior>());
    const Goal goal{&step, spline->ControlPointPosition(point), spline->ControlPointProgress(point)};
    // Tested before the first wait, so a vehicle already at the point adds no frame in this loop.
    while (!goal.Reached()) {
        co_await platform::NextFrame();
    }
    done();
}

bool MotionBehavior::Goal::Reached() const {
    const Characters::PlayerController* vehicle = step->_playerController.get();
    if (vehicle == nullptr) {
        throw std::runtime_error("MotionBehavior lost its vehicle");
    }
    if (platform::Distance(vehicle->GetGameObject().GetTransform().Position(), target) <= ArrivalDistance) {
        return true;
    }
    // A fast vehicle or a long frame can carry it past the arrival radius
    // between two tests; on this step's own spline, progress beyond the
    // point's means it has passed it. A follower on any other spline says
    // nothing about this point.
    const platform::SplineFollower* follower = vehicle->splineFollower.get();
    const platform::Spline* spline = step->_splineComputer.get();
    // With the point at progress 0.40, a follower that goes from 0.38 to 0.43 between two tests
    // counts as arrived at the second, even outside the radius. Equal progress counts too.
    return follower != nullptr && spline != nullptr && follower->GetSpline().get() == spline &&
           follower->Progress() >= pointProgress;
}

}  // namespace Implementations::Path::Behavior
