#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace platform {

// The convex hull of authored points (local space, around the centre).
class MeshCollider final : public Collider {
public:
    using Super = Collider;
    static void Describe(TypeSchema<MeshCollider>& schema);

    const std::vector<Vector3>& Points() const { return _points; }
    // At least one point; throws std::invalid_argument for an empty list.
    void SetPoints(std::vector<Vector3> points);
    ColliderShape Shape() const override;

private:
    std::vector<Vector3> _points{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                 {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                 {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
};

}  // namespace platform
