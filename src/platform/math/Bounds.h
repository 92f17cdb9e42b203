#pragma once

#include "platform/math/MathTypes.h"

#include <algorithm>

namespace platform {

// An axis-aligned box in world space: its centre and half sizes. Negative
// extents are never produced by the engine; Encapsulate keeps them positive.
struct Bounds {
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 extents{0.0f, 0.0f, 0.0f};

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    // Grows the box so it also holds `point`.
    void Encapsulate(const Vector3& point) {
        *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
    }
    bool Contains(const Vector3& point) const {
        const Vector3 low = Min();
        const Vector3 high = Max();
        return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x &&
               point.y <= high.y && point.z <= high.z;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// A plane as a unit normal and the signed distance of the origin along it:
// points p with Dot(normal, p) + distance > 0 lie on the normal's side.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    float GetDistanceToPoint(const Vector3& point) const {
        return normal.x * point.x + normal.y * point.y + normal.z * point.z + distance;
    }
};

// A half-line from origin along a unit direction.
struct Ray {
    Vector3 origin{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
