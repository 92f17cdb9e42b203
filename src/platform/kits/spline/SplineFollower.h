#pragma once

#include "platform/content/AuthoredEvent.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/kits/spline/Spline.h"

#include <cstdint>
#include <vector>

namespace platform {

// An authored event that runs when a follower passes a point of its spline.
struct SplineTrigger {
    double progress = 0.0;  // 0 start .. 1 end
    AuthoredEvent event;

    static void Describe(TypeSchema<SplineTrigger>& schema) {
        schema.Field("progress", &SplineTrigger::progress).Field("event", &SplineTrigger::event);
    }
};

// Moves its object along a spline, forward only, in physics steps: each step
// advances by speed × step length and places the object (and, unless told
// otherwise, turns it along the curve). An open spline ends at progress 1,
// where the follower stays; a closed one wraps. Switched off (`SetEnabled`)
// it stays where it is.
//
// Authored triggers run in progress order when a step passes them (a trigger
// at p runs in the step that moves from below p to p or beyond); the end
// event runs when an open spline's end is reached and on every lap of a
// closed one. An event may change the follower: a step stops running
// triggers once an event has moved it (SetProgress) or switched it off.
class SplineFollower final : public Component {
public:
    static void Describe(TypeSchema<SplineFollower>& schema);

    // Units per second along the spline; a negative (or NaN) speed is stored as 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    // Where the follower is, from 0 (start) to 1 (end).
    double Progress() const { return _progress; }
    // Moves the follower there at once (clamped to 0..1, wrapped when closed)
    // without running triggers; an end reached before can be reached again.
    void SetProgress(double progress);

    Handle<Spline> GetSpline() const { return _spline; }
    void SetSpline(Handle<Spline> spline);

    bool FollowRotation() const { return _followRotation; }
    void SetFollowRotation(bool follow) { _followRotation = follow; }

    AuthoredEvent& OnEndReached() { return _onEndReached; }
    const std::vector<SplineTrigger>& Triggers() const { return _triggers; }
    void AddTrigger(SplineTrigger trigger);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // One step of `seconds` as a physics step runs it (tests and benchmarks).
    void Step(float seconds);

private:
    void Place();
    // Runs the triggers in (from, to]; false when an event changed the follower.
    bool RunTriggers(double from, double to);
    bool RunEnd();
    void SortTriggers();

    Handle<Spline> _spline;
    float _speed = 0.0f;
    double _progress = 0.0;
    bool _followRotation = true;
    std::vector<SplineTrigger> _triggers;
    AuthoredEvent _onEndReached;
    bool _endReached = false;
    // Bumped by every outside move, so a step notices an event that moved it.
    std::uint32_t _moves = 0;
};

}  // namespace platform
