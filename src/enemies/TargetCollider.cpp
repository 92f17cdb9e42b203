/*
 * Finds the collider on an object and reads its world box. Callers hold it as a plain Component
 * between the two calls, so WorldBox casts it back first.
 */
#include "enemies/TargetCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Implementations::EnemyControllers::TargetCollider {

platform::Component* Find(const platform::GameObject& object) {
    return object.GetComponent<platform::Collider>();
}

bool WorldBox(const platform::Component& collider, platform::Vector3& min, platform::Vector3& max) {
    const auto* shape = dynamic_cast<const platform::Collider*>(&collider);
    // A component that is no collider fails here too. The corners are then left unwritten, so read
    // them only after true.
    if (shape == nullptr || !shape->IsActiveAndEnabled()) {
        return false;
    }
    const platform::Bounds bounds = shape->GetBounds();
    min = bounds.Min();
    max = bounds.Max();
    return true;
}

}  // namespace Implementations::EnemyControllers::TargetCollider
