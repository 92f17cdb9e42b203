/*
 * Sets off a blast in two passes around the bomb's position: the first optionally demolishes the
 * bodies in the radius, the second pushes the loose rigidbodies. Each pass queries the physics
 * scene into the shared scratch list `_found`, then reduces the colliders to distinct handles
 * before acting on them.
 */
#include "platform/kits/destruction/DestructionBomb.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/destruction/DestructionBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FieldChecks.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

namespace platform {

void DestructionBomb::Describe(TypeSchema<DestructionBomb>& schema) {
    schema.Field("_radius", &DestructionBomb::_radius, &physics_checks::NonNegative)
        .Field("_force", &DestructionBomb::_force, &physics_checks::NonNegative)
        .Field("_upwardsModifier", &DestructionBomb::_upwardsModifier)
        .Field("_demolish", &DestructionBomb::_demolish)
        .Field("_layers", &DestructionBomb::_layers)
        .Method("Explode", &DestructionBomb::Explode);
}

void DestructionBomb::Explode() {
    ++_explosions;
    const Vector3 center = GetTransform().Position();
    const auto layers = static_cast<LayerMask>(_layers);
    if (_demolish) {
        // Handles first: a demolition swaps objects out and its listeners may
        // do anything, also to the other bodies found here.
        std::vector<Handle<DestructionBody>> bodies;
        Physics::OverlapSphere(center, _radius, _found, layers);
        for (Collider* collider : _found) {
            if (auto* body = collider->GetGameObject().GetComponentInParent<DestructionBody>()) {
                const Handle<DestructionBody> handle(body);
                // A body with three colliders in the radius is found three times but listed once.
                if (std::find(bodies.begin(), bodies.end(), handle) == bodies.end()) {
                    bodies.push_back(handle);
                }
            }
        }
        _found.clear();
        // Walks the local list, so a listener that sets this bomb off again can refill `_found`
        // without disturbing the loop.
        for (const Handle<DestructionBody>& body : bodies) {
            if (DestructionBody* alive = body.get()) {
                alive->Activate();
                alive->Demolish();
            }
        }
    }
    // Then the blast pushes what is there now, fragments included.
    std::vector<Handle<Rigidbody>> pushed;
    // Queried again because the demolitions above switched bodies off and released fragments that
    // the first result does not hold.
    Physics::OverlapSphere(center, _radius, _found, layers);
    for (Collider* collider : _found) {
        Rigidbody* body = collider->AttachedRigidbody();
        // Kinematic bodies, such as resting ones when `_demolish` is off, are left out. Without
        // the duplicate check a rigidbody with two colliders would be pushed twice.
        if (body != nullptr && !body->IsKinematic() &&
            std::find(pushed.begin(), pushed.end(), Handle<Rigidbody>(body)) == pushed.end()) {
            pushed.emplace_back(body);
        }
    }
    _found.clear();
    for (const Handle<Rigidbody>& body : pushed) {
        if (Rigidbody* alive = body.get()) {
            alive->AddExplosionForce(_force, center, _radius, _upwardsModifier);
        }
    }
}

}  // namespace platform
