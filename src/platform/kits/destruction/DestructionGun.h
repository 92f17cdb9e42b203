#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace platform {

// The destruction kit's shooting hook: Shoot(n) sends n small impacts along
// its object's forward axis from its position. It shoots from where it sits,
// not from the camera: the vehicle carries it on the machine gun, 1.4 m below
// and 6 m ahead of the gun camera, so its impacts run on a line parallel to
// the aim, not along it. The first collider each impact meets within
// `_range` takes it: a destruction body counts it (and may break), a dynamic
// body is pushed with `_impactForce` at the hit point.
class DestructionGun final : public Component {
public:
    static void Describe(TypeSchema<DestructionGun>& schema);

    void Shoot(int count = 1);
    int ShotsFired() const { return _shots; }

private:
    float _range = 200.0f;
    float _impactForce = 20.0f;
    int _layers = static_cast<int>(Layers::DefaultCastLayers);
    int _shots = 0;
};

}  // namespace platform
