#pragma once

#include "platform/math/MathTypes.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

// The collider a visibility test watches, seen without the physics headers:
// the physics and the render layers each declare their own world box, so the
// code that needs the camera reaches the collider through these two calls.
namespace Implementations::EnemyControllers::TargetCollider {

// The first collider on the object, or null.
platform::Component* Find(const platform::GameObject& object);

// The collider's world box as its two corners; false when it is switched off
// or its object is inactive, since such a collider cannot be seen or hit.
bool WorldBox(const platform::Component& collider, platform::Vector3& min, platform::Vector3& max);

}  // namespace Implementations::EnemyControllers::TargetCollider
