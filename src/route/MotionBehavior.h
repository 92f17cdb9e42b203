#pragma once

#include "player/PlayerController.h"
#include "route/IPathBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/kits/spline/Spline.h"

namespace Implementations::Path::Behavior {

// Drives the vehicle toward a point of the route spline at an authored speed
// and goes on once the vehicle is within 0.75 of it, tested at once and then
// once per frame (or once it has passed the point along that same spline).
// The vehicle keeps moving when the step ends.
class MotionBehavior final : public IPathBehavior {
public:
    static constexpr float ArrivalDistance = 0.75f;

    static void Describe(platform::TypeSchema<MotionBehavior>& schema) {
        schema.Field("_splineComputer", &MotionBehavior::_splineComputer)
            .Field("_playerController", &MotionBehavior::_playerController)
            .Field("_numberPoint", &MotionBehavior::_numberPoint)
            .Field("_moveSpeed", &MotionBehavior::_moveSpeed);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Execute(StepDone callback) override;

private:
    // Where a drive is going, tested as it starts and then once per frame.
    struct Goal {
        const MotionBehavior* step;
        platform::Vector3 target;
        double pointProgress;
        // Throws when the vehicle has gone.
        bool Reached() const;
    };

    static platform::Task Drive(platform::Object& owner, MotionBehavior& step, StepDone done);

    platform::Handle<platform::Spline> _splineComputer;
    platform::Handle<Characters::PlayerController> _playerController;
    int _numberPoint = 0;
    float _moveSpeed = 6.0f;
};

}  // namespace Implementations::Path::Behavior
