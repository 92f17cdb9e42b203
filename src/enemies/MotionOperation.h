#pragma once

#include "enemies/EnemyBody.h"
#include "enemies/IOperation.h"

#include "platform/content/ContentChecks.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Task.h"

namespace Implementations::EnemyControllers {
class MotionSpeedAttribute;
}

namespace Implementations::EnemyControllers::Operations {

// Walks the body straight to its run point, one move per physics step, then
// (when the body tracks the player) turns it to face the player and starts
// its attack. The walk is a flow of the body: it ends with the body, when the
// run point is gone, and once the body is dead (no turn, no attack). Asking
// again while a walk is under way starts a second walk beside the first.
class MotionOperation final : public IOperation {
public:
    static constexpr float ArrivalDistance = 0.5f;
    // Degrees per second of the arrival turn, and how close counts as facing.
    static constexpr float TurnSpeed = 200.0f;
    static constexpr float FacingAngle = 3.0f;

    static void Describe(platform::TypeSchema<MotionOperation>& schema) {
        schema.Field("_runPoint", &MotionOperation::_runPoint)
            .Field("_body", &MotionOperation::_body)
            .Field("_animator", &MotionOperation::_animator);
    }

    // Returns once the walk first waits (or has ended).
    void Execute(const Data::IEnemyData& data, EnemyBrain& brain) override;
    // Every reference but the optional ones must be authored.
    void CheckContent(platform::ContentChecks& checks) const;

    platform::Handle<platform::Transform> _runPoint;
    platform::Handle<EnemyBody> _body;
    platform::Handle<platform::Animator> _animator;

private:
    static platform::Task Walk(EnemyBody& owner, platform::Handle<EnemyBody> body,
                               platform::Handle<platform::Transform> runPoint,
                               platform::Handle<platform::Animator> animator,
                               const MotionSpeedAttribute& speed,
                               platform::Handle<platform::Component> player);
};

}  // namespace Implementations::EnemyControllers::Operations
