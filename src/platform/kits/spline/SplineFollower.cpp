/*
 * Advances a progress value each physics step, places the object there, then runs the events for
 * the stretch just covered. Events can call back into the follower, so `_moves` is compared before
 * and after them, and a step gives up once it has changed. Triggers must stay sorted by progress
 * for them to run in order.
 */
#include "platform/kits/spline/SplineFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SplineFollower::Describe(TypeSchema<SplineFollower>& schema) {
    schema.Field("_spline", &SplineFollower::_spline)
        .Field("_speed", &SplineFollower::_speed)
        .Field("_progress", &SplineFollower::_progress)
        .Field("_followRotation", &SplineFollower::_followRotation)
        .Field("_triggers", &SplineFollower::_triggers)
        .Field("_onEndReached", &SplineFollower::_onEndReached);
}

// Infinity is stored as 0 too, and at speed 0 Step() returns early.
void SplineFollower::SetSpeed(float speed) { _speed = (speed > 0.0f && std::isfinite(speed)) ? speed : 0.0f; }

void SplineFollower::SetProgress(double progress) {
    if (!std::isfinite(progress)) {
        progress = 0.0;
    }
    const Spline* spline = _spline.get();
    if (spline != nullptr && spline->Closed()) {
        progress -= std::floor(progress);
    }
    _progress = std::clamp(progress, 0.0, 1.0);
    // Moving an open spline's follower back from 1 clears the flag, so it can travel on and fire
    // the end event again.
    _endReached = _endReached && _progress >= 1.0;
    ++_moves;
    Place();
}

void SplineFollower::SetSpline(Handle<Spline> spline) {
    _spline = spline;
    // Clamps or wraps the progress for the new spline, places the object on it and counts as a
    // move, which stops a step in progress.
    SetProgress(_progress);
}

void SplineFollower::AddTrigger(SplineTrigger trigger) {
    _triggers.push_back(std::move(trigger));
    SortTriggers();
}

// The sort is stable, so triggers at the same progress keep the order they were added in.
void SplineFollower::SortTriggers() {
    std::stable_sort(_triggers.begin(), _triggers.end(),
                     [](const SplineTrigger& a, const SplineTrigger& b) { return a.progress < b.progress; });
}

void SplineFollower::Awake() {
    // Authored values obey the same rules as set ones.
    SetSpeed(_speed);
    SortTriggers();
    _progress = std::isfinite(_progress) ? std::clamp(_progress, 0.0, 1.0) : 0.0;
}

void SplineFollower::OnEnable() { Place(); }

void SplineFollower::FixedUpdate() { Step(Time::FixedDeltaTime()); }

void SplineFollower::Step(float seconds) {
    const Spline* spline = _spline.get();
    if (spline == nullptr || seconds <= 0.0f) {
        return;
    }
    const double length = spline->Length();
    if (length <= 0.0 || _speed <= 0.0f) {
        return;
    }
    const std::uint32_t moves = _moves;
    // At speed 5, a step of 0.02 s on a spline of length 50 covers 0.1 units, an advance of 0.002.
    const double advance = static_cast<double>(_speed) * seconds / length;
    double from = _progress;
    double to = from + advance;
    if (!spline->Closed()) {
        if (_endReached) {
            return;
        }
        to = std::min(to, 1.0);
        // Progress and pose are updated before the triggers run, so an event sees the follower at
        // its new place.
        _progress = to;
        Place();
        if (!RunTriggers(from, to) || moves != _moves) {
            return;
        }
        if (to >= 1.0) {
            // Set before the event, so that an event calling SetProgress(0) clears it again;
            // setting it afterwards would leave the follower stuck.
            _endReached = true;
            RunEnd();
        }
        return;
    }
    // A closed spline: every lap passes its end. A step longer than a lap
    // still counts each lap once (up to a bound, for a spline far shorter
    // than one step's travel).
    constexpr int MaxLapsPerStep = 16;
    // From 0.9 with an advance of 0.3, `to` is 1.2 and the progress becomes 0.2. The loop runs the
    // triggers in (0.9, 1] and the end event, then the last call covers those from 0 to 0.2.
    _progress = to - std::floor(to);
    Place();
    for (int lap = 0; to >= 1.0 && lap < MaxLapsPerStep; ++lap) {
        if (!RunTriggers(from, 1.0) || !RunEnd() || moves != _moves) {
            return;
        }
        from = -1.0;  // the next lap starts before a trigger at 0
        to -= 1.0;
    }
    // After the lap bound is hit, `to` can still be 1 or more, so the smaller value limits the
    // last stretch to where the follower stands.
    RunTriggers(from, std::min(to, _progress));
}

bool SplineFollower::RunTriggers(double from, double to) {
    const std::uint32_t moves = _moves;
    for (std::size_t i = 0; i < _triggers.size(); ++i) {
        const double at = _triggers[i].progress;
        // Excluding `from` keeps a trigger that ran at the end of one step from running again in
        // the next.
        if (at > from && at <= to) {
            _triggers[i].event.Invoke();
            if (moves != _moves || !Enabled() || !IsAlive()) {
                return false;
            }
        }
    }
    return true;
}

bool SplineFollower::RunEnd() {
    const std::uint32_t moves = _moves;
    _onEndReached.Invoke();
    return moves == _moves && Enabled() && IsAlive();
}

void SplineFollower::Place() {
    const Spline* spline = _spline.get();
    if (spline == nullptr || !HasGameObject()) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetPosition(spline->PositionAt(_progress));
    if (_followRotation) {
        const Vector3 direction = spline->DirectionAt(_progress);
        // A zero direction gives no heading to look along, so the object keeps its rotation.
        if (direction != Vector3(0.0f)) {
            transform.SetRotation(LookRotation(direction, Axis::Up));
        }
    }
}

}  // namespace platform
