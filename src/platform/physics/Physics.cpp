/*
 * Static front for the physics of the running world. Calls are forwarded to
 * PhysicsWorld::Current(), which is looked up anew each time, so nothing is cached here and a call
 * made after the current world changes reaches the new one.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, mask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask) {
    // Needed by the call but dropped afterwards; the search still looks for the nearest hit, so
    // this form is no cheaper than the one that returns it.
    RaycastHit hit;
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, mask);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, LayerMask mask) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, hits, maxDistance, mask);
}

// A radius that is not above zero is carried out as a plain ray cast.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, hit, maxDistance, mask);
}

int Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                           std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask) {
    return PhysicsWorld::Current().SphereCastAll(origin, radius, direction, hits, maxDistance, mask);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, LayerMask mask,
                           QueryTriggers triggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, results, mask, triggers);
}

Vector3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }

void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }

// Queries sync by themselves only once per frame and step, so call this when a transform moves
// after the frame's first query and the next query must see it.
void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

}  // namespace platform
