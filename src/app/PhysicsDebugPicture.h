#pragma once

#include "platform/core/WorldSystem.h"
#include "platform/physics/PhysicsWorld.h"

#include <vector>

namespace app {

// Hands the physics world's collider and contact outlines to the window's
// debug lines while they are shown (F3), after the frame's last pose is known.
class PhysicsDebugPicture final : public platform::WorldSystem {
public:
    PhysicsDebugPicture(platform::World& world, platform::PhysicsWorld& physics);
    ~PhysicsDebugPicture() override;
    PhysicsDebugPicture(const PhysicsDebugPicture&) = delete;
    PhysicsDebugPicture& operator=(const PhysicsDebugPicture&) = delete;

    void AfterLateUpdate() override;

private:
    platform::World& _world;
    platform::PhysicsWorld& _physics;
    std::vector<platform::DebugLine> _lines;  // kept between frames, so drawing allocates nothing
};

}  // namespace app
