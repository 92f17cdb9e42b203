/*
 * Casts a sphere forward from the object without a distance limit and logs the name of the object
 * it hits. The layer mask leaves other layers out, and a miss logs nothing.
 */
#include "debug/TestShoot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void TestShoot::Press() {
    platform::RaycastHit hit;
    const platform::Transform& transform = GetTransform();
    if (platform::Physics::SphereCast(transform.Position(), Radius, transform.Forward(), hit,
                                      platform::Physics::Infinity, platform::Layers::MaskOf(ShootLayer))) {
        platform::LogInfo("{}", hit.collider->GetGameObject().Name());
    }
}
