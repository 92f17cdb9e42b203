/*
 * Describes a box by centre and half size, so that containment and overlap tests reduce to
 * comparing distances per axis.
 */
#pragma once

#include "platform/math/MathTypes.h"

#include <glm/common.hpp>

namespace platform {

// An axis-aligned box in world space, kept as its centre and half size.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    // Corners (0,0,0) and (2,4,6) give centre and extents (1,2,3). Each min component must not
    // exceed its max, or that extent turns negative.
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(const Vector3& point) const {
        const Vector3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Boxes that merely share a face, edge or corner count as intersecting.
    bool Intersects(const Bounds& other) const {
        const Vector3 d = glm::abs(other.center - center);
        const Vector3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
};

}  // namespace platform
