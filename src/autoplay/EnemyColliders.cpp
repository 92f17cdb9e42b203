// Kept apart from the camera's code: the physics box type is its own.
#include "autoplay/EnemyColliders.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Implementations::Autoplay {

// The cast accepts every kind of collider. Ids are stored rather than pointers, so one destroyed
// later is noticed at lookup, and `out` keeps what it already held.
void AppendColliders(const platform::GameObject& object, std::vector<platform::ObjectId>& out) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const platform::Collider*>(component.get()) != nullptr) {
            out.push_back(component->Id());
        }
    }
}

// Looks the id up afresh on each call; on false, `min` and `max` are left untouched, so test the
// result first.
bool ColliderBox(platform::ObjectId collider, platform::Vector3& min, platform::Vector3& max) {
    const auto* found = dynamic_cast<const platform::Collider*>(platform::Object::Find(collider));
    if (found == nullptr || !found->IsActiveAndEnabled()) {
        return false;
    }
    const platform::Bounds box = found->GetBounds();
    min = box.Min();
    max = box.Max();
    return true;
}

}  // namespace Implementations::Autoplay
