/*
 * Applies the referenced settings asset to the physics of this component's own world. The
 * PhysicsWorld must already exist, otherwise a warning is all that happens.
 */
#include "platform/physics/PhysicsSetup.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void PhysicsSetup::Construct(ContentLibrary& library) {
    PhysicsWorld* physics = PhysicsWorld::Find(GetGameObject().GetScene().GetWorld());
    if (physics == nullptr) {
        LogWarning("{}: this world has no physics to set up", DebugName());
        return;
    }
    // With no asset set, gravity and matrix stay as they are.
    if (!_settings.Empty()) {
        physics->Apply(*library.LoadConfig<PhysicsSettings>(_settings.guid));
    }
}

}  // namespace platform
