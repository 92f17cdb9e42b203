#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A sphere around the collider's centre. The radius may change at run time;
// radius 0 is a point that still reports the colliders it lies inside.
class SphereCollider final : public Collider {
public:
    using Super = Collider;
    static void Describe(TypeSchema<SphereCollider>& schema);

    float Radius() const { return _radius; }
    // A negative or non-finite radius is an error (std::invalid_argument).
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace platform
