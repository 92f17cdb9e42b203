#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

#include <vector>

namespace platform {

class Collider;

// A blast of the destruction kit at its object's position. Explode()
// demolishes every destruction body whose colliders lie within `_radius`
// (when `_demolish` is set), activates them, and pushes every dynamic body in
// the radius away with an explosion force of `_force` falling off to the edge.
// Bodies are found on the layers of `_layers`.
class DestructionBomb final : public Component {
public:
    static void Describe(TypeSchema<DestructionBomb>& schema);

    void Explode();
    float Radius() const { return _radius; }
    float Force() const { return _force; }
    // How many times Explode() ran.
    int Explosions() const { return _explosions; }

private:
    float _radius = 5.0f;
    float _force = 500.0f;
    float _upwardsModifier = 0.5f;
    bool _demolish = true;
    int _layers = static_cast<int>(Layers::All);
    int _explosions = 0;
    std::vector<Collider*> _found;  // reused between blasts, never kept past one
};

}  // namespace platform
