/*
 * Pushes a list of bodies relative to the rig's position and can put them back. Start records the
 * poses in two lists that run parallel to the body list, and ResetIt matches them by index. A push
 * leaves the bodies dynamic; a reset leaves them kinematic until the next push.
 */
#include "debug/Force.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/QuaternionMath.h"

#include <algorithm>

void Force::CheckContent(platform::ContentChecks& checks) const {
    for (std::size_t i = 0; i < _addForceObjects.size(); ++i) {
        if (!_addForceObjects[i].alive()) {
            checks.Problem(platform::ContentChecks::Entry("_addForceObjects", i), "an empty entry in the bodies");
        }
    }
    if (!_record.alive()) {
        checks.Problem("_record", "no record marker");
    }
}

void Force::Start() {
    // Cleared first so that a repeated Start replaces the poses instead of appending to them.
    _startTransform.clear();
    _startQaternion.clear();
    for (const auto& handle : _addForceObjects) {
        const platform::Rigidbody* body = handle.get();
        // An empty entry gets a placeholder pose, since skipping it would shift the later poses
        // onto the wrong bodies.
        _startTransform.push_back(body != nullptr ? body->GetTransform().Position() : platform::Vector3{0, 0, 0});
        _startQaternion.push_back(body != nullptr ? body->GetTransform().Rotation() : platform::Identity());
    }
}

void Force::AddForceObject() {
    if (Record* record = _record.get()) {
        record->SetEnabled(true);
    }
    const platform::Vector3 rig = GetTransform().Position();
    for (const auto& handle : _addForceObjects) {
        if (platform::Rigidbody* body = handle.get()) {
            // Points from the body to the rig, so a positive _force pulls the body in and a
            // negative one drives it away. With the rig at (0, 5, 0), a body at the origin and
            // _force 10, the force is (0, 50, 0).
            const platform::Vector3 offset = rig - body->GetTransform().Position();
            // Has to precede the force and torque, because a kinematic body does not respond to
            // them.
            body->SetIsKinematic(false);
            body->AddForce(offset * _force);
            body->AddTorque(offset * _torque);
        }
    }
}

void Force::ResetIt() {
    if (Record* record = _record.get()) {
        record->SetEnabled(false);
    }
    for (const auto& handle : _addForceObjects) {
        if (platform::Rigidbody* body = handle.get()) {
            // Stopped while still dynamic: a kinematic body takes no velocity,
            // and would carry the old one into the next push.
            body->SetVelocity({0, 0, 0});
            body->SetIsKinematic(true);
        }
    }
    // Only the poses noted at the start can be put back (none before it ran).
    const std::size_t noted = std::min(_addForceObjects.size(), _startTransform.size());
    for (std::size_t i = 0; i < noted; ++i) {
        if (platform::Rigidbody* body = _addForceObjects[i].get()) {
            body->GetTransform().SetRotation(_startQaternion[i]);
            body->GetTransform().SetPosition(_startTransform[i]);
        }
    }
}
