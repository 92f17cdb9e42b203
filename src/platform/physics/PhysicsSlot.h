#pragma once

namespace platform {

class PhysicsWorld;

// Where a component's physics state lives: its physics world and its entry
// there. Copies start unregistered, so a cloned component registers on its own
// when it is enabled.
struct PhysicsSlot {
    PhysicsWorld* world = nullptr;
    int index = -1;

    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }

    bool Registered() const { return world != nullptr; }
    void Clear() {
        world = nullptr;
        index = -1;
    }
};

}  // namespace platform
