#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule around the collider's centre along one local axis (0 x, 1 y,
// 2 z); `height` counts both caps and is never less than twice the radius.
class CapsuleCollider final : public Collider {
public:
    using Super = Collider;
    static void Describe(TypeSchema<CapsuleCollider>& schema);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int direction);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace platform
