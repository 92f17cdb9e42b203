/*
 * Joins the world as a system for as long as it lives, and copies physics outlines to the debug
 * lines each frame they are shown.
 */
#include "app/PhysicsDebugPicture.h"

#include "platform/core/World.h"
#include "platform/render/DebugLines.h"

namespace app {

PhysicsDebugPicture::PhysicsDebugPicture(platform::World& world, platform::PhysicsWorld& physics)
    : _world(world), _physics(physics) {
    _world.AddSystem(*this);
}

PhysicsDebugPicture::~PhysicsDebugPicture() { _world.RemoveSystem(*this); }

void PhysicsDebugPicture::AfterLateUpdate() {
    const bool shown = platform::DebugLines::Shown();
    // Set before the early return, so hiding the lines also switches the physics side off.
    _physics.SetDebugDrawEnabled(shown);
    if (!shown) {
        return;
    }
    _lines.clear();
    _physics.DebugDraw(_lines);
    platform::DebugLines::AddAll(_lines);
}

}  // namespace app
