#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` around the collider's centre, in its object's local axes.
class BoxCollider final : public Collider {
public:
    using Super = Collider;
    static void Describe(TypeSchema<BoxCollider>& schema);

    Vector3 Size() const { return _size; }
    // Negative components are an error (std::invalid_argument).
    void SetSize(const Vector3& size);
    ColliderShape Shape() const override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace platform
