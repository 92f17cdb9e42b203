/*
 * Moves an enemy to its run point as a coroutine that Execute starts and does not wait for. Walk
 * looks its handles up again after every physics step, so a body or point that goes away ends the
 * flow instead of being used. On arrival a tracking body is turned to the player by TurnToward,
 * within that same step, and then attacks.
 */
#include "enemies/MotionOperation.h"

#include "enemies/EnemyBody.h"
#include "enemies/EnemyBrain.h"
#include "enemies/MotionSpeedAttribute.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Waits.h"

#include <cmath>

namespace Implementations::EnemyControllers::Operations {

namespace {

// Far more than any real turn needs (180 degrees at the smallest useful step);
// only a degenerate step could reach it, and then the rotation snaps.
constexpr int MaxTurnSteps = 100000;

// The dot product test accepts rotations that are practically equal whatever the angle reports;
// its absolute value is taken because a quaternion and its negation are the same rotation.
bool Facing(const platform::Quaternion& current, const platform::Quaternion& target) {
    return platform::Angle(current, target) <= MotionOperation::FacingAngle ||
           std::abs(glm::dot(current, target)) > 0.999999f;
}

// Turns the body toward the player within the current step, without waiting.
void TurnToward(platform::Transform& body, const platform::Vector3& playerPosition) {
    const platform::Vector3 direction = playerPosition - body.Position();
    // The length is squared, so the limit is a distance of 0.00001 units.
    if (platform::SqrMagnitude(direction) < 1e-10f) {
        return;  // standing on the player: no direction to face
    }
    const platform::Quaternion target = platform::LookRotation(direction);
    const float step = MotionOperation::TurnSpeed * platform::Time::DeltaTime();
    // Written as a negation so that a NaN step takes this branch too.
    if (!(step > 0.0f)) {
        // A stopped clock would never finish the turn.
        body.SetRotation(target);
        return;
    }
    platform::Quaternion rotation = body.Rotation();
    // Runs the whole turn in one call. With a DeltaTime of 0.02 the step is 4 degrees, so a 90
    // degree turn takes 22 passes and stops 2 degrees short, inside FacingAngle.
    for (int i = 0; i < MaxTurnSteps && !Facing(rotation, target); ++i) {
        rotation = platform::RotateTowards(rotation, target, step);
    }
    // A turn that used up its passes without facing the target ends exactly on it.
    body.SetRotation(Facing(rotation, target) ? rotation : target);
}

}  // namespace

void MotionOperation::Execute(const Data::IEnemyData& /*data*/, EnemyBrain& brain) {
    const MotionSpeedAttribute& speed = brain.GetAttribute<MotionSpeedAttribute>();
    EnemyBody* body = _body.get();
    if (body == nullptr) {
        platform::LogError("A walk was asked of an enemy without its body");
        return;
    }
    // The handles are passed by value, so the coroutine keeps its own copies and needs nothing
    // from this operation after its first wait.
    Walk(*body, _body, _runPoint, _animator, speed, brain.player).Forget();
}

platform::Task MotionOperation::Walk(EnemyBody& /*owner*/, platform::Handle<EnemyBody> body,
                                     platform::Handle<platform::Transform> runPoint,
                                     platform::Handle<platform::Animator> animator,
                                     const MotionSpeedAttribute& speed,
                                     platform::Handle<platform::Component> player) {
    // `speed` lives in the body's brain, and this flow dies with the body.
    bool moving = false;
    // Each pass checks, moves once and waits, so the checks always run on fresh pointers before
    // the next move.
    while (true) {
        EnemyBody* walker = body.get();
        platform::Transform* point = runPoint.get();
        if (walker == nullptr || point == nullptr || walker->dead) {
            co_return;
        }
        platform::Transform& transform = walker->GetTransform();
        if (platform::Distance(transform.Position(), point->Position()) <= ArrivalDistance) {
            break;
        }
        // The flag is set once, on the first move; an enemy that starts within ArrivalDistance
        // never gets it from this walk.
        if (!moving) {
            moving = true;
            if (platform::Animator* walkAnimator = animator.get()) {
                walkAnimator->SetBool("IsMoving", true);
            }
        }
        // At speed 5 and a DeltaTime of 0.02 one move covers 0.1 units, so a point 2 units away is
        // reached after about 15 moves.
        transform.SetPosition(
            platform::MoveTowards(transform.Position(), point->Position(),
                                  speed.speedMotion() * platform::Time::DeltaTime()));
        co_await platform::NextPhysicsStep();
    }
    // No wait lies between the check in the loop's last pass and this line, so the body is still
    // there.
    EnemyBody* walker = body.get();
    if (!walker->tracking) {
        co_return;
    }
    // A missing player skips only the turn; the attack still starts.
    if (platform::Component* target = player.get()) {
        TurnToward(walker->GetTransform(), target->GetTransform().Position());
    }
    walker->Attack();
}

// Reports each missing reference on its own, so one check can list all three.
void MotionOperation::CheckContent(platform::ContentChecks& checks) const {
    if (!_runPoint.alive()) {
        checks.Problem("_runPoint", "is required");
    }
    if (!_body.alive()) {
        checks.Problem("_body", "is required");
    }
    if (!_animator.alive()) {
        checks.Problem("_animator", "is required");
    }
}

}  // namespace Implementations::EnemyControllers::Operations
