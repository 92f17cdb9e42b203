/*
 * Turns each shot into one raycast and routes the first hit down one of two paths. A destruction
 * body not yet demolished takes the impact alone; otherwise the collider's attached rigidbody gets
 * an impulse if it is dynamic. A miss, or a hit on static or kinematic geometry, has no effect
 * beyond the shot count.
 */
#include "platform/kits/destruction/DestructionGun.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/destruction/DestructionBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FieldChecks.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void DestructionGun::Describe(TypeSchema<DestructionGun>& schema) {
    schema.Field("_range", &DestructionGun::_range, &physics_checks::NonNegative)
        .Field("_impactForce", &DestructionGun::_impactForce, &physics_checks::NonNegative)
        .Field("_layers", &DestructionGun::_layers)
        .Method("Shoot", &DestructionGun::Shoot);
}

void DestructionGun::Shoot(int count) {
    for (int i = 0; i < count; ++i) {
        // Counted before the cast, so misses count too; a `count` of zero or less fires nothing.
        ++_shots;
        const Vector3 origin = GetTransform().Position();
        const Vector3 direction = GetTransform().Forward();
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, _range, static_cast<LayerMask>(_layers))) {
            continue;
        }
        Collider& collider = *hit.collider;
        // Once demolished, a body no longer absorbs shots, and the hit goes on to the rigidbody
        // push below.
        if (auto* body = collider.GetGameObject().GetComponentInParent<DestructionBody>();
            body != nullptr && !body->IsDemolished()) {
            body->Impact(hit.point, direction);
            continue;
        }
        if (Rigidbody* body = collider.AttachedRigidbody(); body != nullptr && !body->IsKinematic()) {
            body->AddForceAtPosition(direction * _impactForce, hit.point, ForceMode::Impulse);
        }
    }
}

}  // namespace platform
