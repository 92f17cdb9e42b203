#pragma once

#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace platform {
class GameObject;
}  // namespace platform

namespace Implementations::Autoplay {

// The colliders of one object, added to `out`.
void AppendColliders(const platform::GameObject& object, std::vector<platform::ObjectId>& out);

// The world box of a collider that is on and in play, as its corners; false
// when the collider is gone or off.
bool ColliderBox(platform::ObjectId collider, platform::Vector3& min, platform::Vector3& max);

}  // namespace Implementations::Autoplay
