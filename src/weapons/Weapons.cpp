/*
 * Searches the running scenes for the main camera on behalf of the weapons.
 */
#include "weapons/Weapons.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace Implementations::Weapon {

platform::Transform* Weapons::FindMainCamera() {
    platform::Transform* found = nullptr;
    for (const auto& scene : platform::World::Current().Scenes()) {
        for (std::size_t i = 0; found == nullptr && i < scene->RootCount(); ++i) {
            scene->Root(i).VisitTree([&](platform::GameObject& object) {
                // The visitor returns nothing and so cannot stop the walk; testing found here
                // keeps the first match from being overwritten by a later one.
                if (found == nullptr && object.ActiveInHierarchy() && object.CompareTag(MainCameraTag)) {
                    found = &object.GetTransform();
                }
            });
        }
    }
    return found;
}

}  // namespace Implementations::Weapon
