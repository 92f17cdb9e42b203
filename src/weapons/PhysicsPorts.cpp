/*
 * Adapts the platform's ray and sphere casts to ICastQueries: each method runs its cast into a
 * local RaycastHit and lets ToCastHit reduce that to an object handle and a point, or to an empty
 * optional.
 */
#include "weapons/PhysicsPorts.h"

#include "platform/physics/Collider.h"

namespace Implementations::Weapon {

namespace {

std::optional<CastHit> ToCastHit(bool found, const platform::RaycastHit& hit) {
    // The hit is read only when the cast reported success and a collider is present, so a returned
    // CastHit was always built from a real collider's object.
    if (!found || hit.collider == nullptr) {
        return std::nullopt;
    }
    return CastHit{platform::Handle<platform::GameObject>(hit.collider->GetGameObject()), hit.point};
}

}  // namespace

std::optional<CastHit> PhysicsCastQueries::Raycast(platform::Vector3 origin, platform::Vector3 direction,
                                                   float maxDistance, platform::LayerMask layerMask) {
    platform::RaycastHit hit;
    const bool found = platform::Physics::Raycast(origin, direction, hit, maxDistance, layerMask);
    return ToCastHit(found, hit);
}

std::optional<CastHit> PhysicsCastQueries::SphereCast(platform::Vector3 origin, float radius,
                                                      platform::Vector3 direction, float maxDistance,
                                                      platform::LayerMask layerMask) {
    platform::RaycastHit hit;
    const bool found = platform::Physics::SphereCast(origin, radius, direction, hit, maxDistance, layerMask);
    return ToCastHit(found, hit);
}

}  // namespace Implementations::Weapon
