#include "platform/physics/SphereSweep.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Each shape is a core (a point, a segment or a box) rounded by a radius: a
// sphere is a point and its radius, a capsule a segment and its radius, and
// Bullet's box the box inside its margin, rounded by the margin. A sphere
// touches such a shape when its centre comes within both radii of the core,
// so each sweep below is a ray (the centre's path, p + t d for t in 0..1)
// against the core grown by `rho`.

std::optional<btScalar> RayPoint(const btVector3& p, const btVector3& d, const btVector3& core, btScalar rho) {
    const btVector3 m = p - core;
    const btScalar c = m.dot(m) - rho * rho;
    if (c <= 0) {
        return btScalar(0);
    }
    const btScalar b = m.dot(d);
    if (b >= 0) {
        return std::nullopt;  // outside and not closing in
    }
    const btScalar a = d.dot(d);
    const btScalar disc = b * b - a * c;
    if (disc < 0) {
        return std::nullopt;
    }
    const btScalar t = (-b - std::sqrt(disc)) / a;
    return t <= 1 ? std::optional<btScalar>(t) : std::nullopt;
}

std::optional<btScalar> Earlier(std::optional<btScalar> a, std::optional<btScalar> b) {
    if (!a) {
        return b;
    }
    if (!b) {
        return a;
    }
    return std::min(*a, *b);
}

std::optional<btScalar> RaySegment(const btVector3& p, const btVector3& d, const btVector3& a, const btVector3& b,
                                   btScalar rho) {
    std::optional<btScalar> hit = Earlier(RayPoint(p, d, a, rho), RayPoint(p, d, b, rho));
    const btVector3 axis = b - a;
    const btScalar dd = axis.dot(axis);
    if (dd <= SIMD_EPSILON) {
        return hit;
    }
    // The side of the cylinder between the two end spheres.
    const btVector3 m = p - a;
    const btScalar md = m.dot(axis);
    const btScalar nd = d.dot(axis);
    const btScalar c = dd * (m.dot(m) - rho * rho) - md * md;
    if (c <= 0 && md >= 0 && md <= dd) {
        return btScalar(0);  // starts inside
    }
    const btScalar qa = dd * d.dot(d) - nd * nd;
    if (qa <= SIMD_EPSILON * dd) {
        return hit;  // along the axis: only the end spheres can be met
    }
    const btScalar qb = dd * m.dot(d) - nd * md;
    const btScalar disc = qb * qb - qa * c;
    if (disc < 0) {
        return hit;
    }
    const btScalar t = (-qb - std::sqrt(disc)) / qa;
    const btScalar along = md + t * nd;
    if (t >= 0 && t <= 1 && along >= 0 && along <= dd) {
        hit = Earlier(hit, t);
    }
    return hit;
}

btVector3 Corner(const btVector3& h, int positive) {
    return {(positive & 1) != 0 ? h.x() : -h.x(), (positive & 2) != 0 ? h.y() : -h.y(),
            (positive & 4) != 0 ? h.z() : -h.z()};
}

std::optional<btScalar> RayRoundedBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar rho) {
    const btVector3 grown = h + btVector3(rho, rho, rho);
    const std::optional<btScalar> entry = EntryIntoBox(p, d, -grown, grown);
    if (!entry) {
        return std::nullopt;
    }
    // Entering the grown box over a face is entering the rounded box; over an
    // edge or a corner the rounding decides, and that is a capsule's side.
    const btVector3 q = p + d * *entry;
    int below = 0;
    int above = 0;
    for (int axis = 0; axis < 3; ++axis) {
        below |= q[axis] < -h[axis] ? 1 << axis : 0;
        above |= q[axis] > h[axis] ? 1 << axis : 0;
    }
    const int outside = below | above;
    const int count = (outside & 1) + ((outside >> 1) & 1) + ((outside >> 2) & 1);
    if (count <= 1) {
        return entry;
    }
    if (count == 2) {
        return RaySegment(p, d, Corner(h, below ^ 7), Corner(h, above), rho);
    }
    const btVector3 corner = Corner(h, above);
    return Earlier(Earlier(RaySegment(p, d, corner, Corner(h, above ^ 1), rho),
                           RaySegment(p, d, corner, Corner(h, above ^ 2), rho)),
                   RaySegment(p, d, corner, Corner(h, above ^ 4), rho));
}

btVector3 ClosestOnSegment(const btVector3& point, const btVector3& a, const btVector3& b) {
    const btVector3 axis = b - a;
    const btScalar dd = axis.dot(axis);
    const btScalar s = dd > SIMD_EPSILON ? std::clamp((point - a).dot(axis) / dd, btScalar(0), btScalar(1)) : 0;
    return a + axis * s;
}

}  // namespace

std::optional<btScalar> EntryIntoBox(const btVector3& from, const btVector3& move, const btVector3& lo,
                                     const btVector3& hi) {
    btScalar enter = 0;
    btScalar leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(move[axis]) < SIMD_EPSILON) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        btScalar near = (lo[axis] - from[axis]) / move[axis];
        btScalar far = (hi[axis] - from[axis]) / move[axis];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

bool SweepsExactly(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

std::optional<SweepContact> SweepSphere(const btConvexShape& shape, const btTransform& pose, const btVector3& from,
                                        const btVector3& move, btScalar radius) {
    const btVector3 p = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * move;
    // The core, as a box (half extents), a segment (a to b) or a point (a == b).
    btVector3 half(0, 0, 0);
    btVector3 a(0, 0, 0);
    btVector3 b(0, 0, 0);
    btScalar rounding = 0;
    bool box = false;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const auto& shaped = static_cast<const btBoxShape&>(shape);
        half = shaped.getHalfExtentsWithoutMargin();
        rounding = shaped.getMargin();
        box = true;
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        rounding = static_cast<const btSphereShape&>(shape).getRadius();
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        a[capsule.getUpAxis()] = -capsule.getHalfHeight();
        b[capsule.getUpAxis()] = capsule.getHalfHeight();
        rounding = capsule.getRadius();
        break;
    }
    default:
        return std::nullopt;
    }
    const btScalar rho = rounding + radius;
    const std::optional<btScalar> t = box ? RayRoundedBox(p, d, half, rho) : RaySegment(p, d, a, b, rho);
    if (!t) {
        return std::nullopt;
    }
    const btVector3 centre = p + d * *t;
    btVector3 core;
    if (box) {
        core = btVector3(std::clamp(centre.x(), -half.x(), half.x()), std::clamp(centre.y(), -half.y(), half.y()),
                         std::clamp(centre.z(), -half.z(), half.z()));
    } else {
        core = ClosestOnSegment(centre, a, b);
    }
    btVector3 normal = centre - core;
    if (normal.length2() > SIMD_EPSILON * SIMD_EPSILON) {
        normal.normalize();
    } else if (box) {
        // The centre inside the core box: out through the nearest face.
        int nearest = 0;
        for (int axis = 1; axis < 3; ++axis) {
            if (half[axis] - std::fabs(centre[axis]) < half[nearest] - std::fabs(centre[nearest])) {
                nearest = axis;
            }
        }
        normal = btVector3(0, 0, 0);
        normal[nearest] = centre[nearest] < 0 ? -1 : 1;
    } else {
        normal = d.length2() > SIMD_EPSILON ? -d.normalized() : btVector3(0, 1, 0);
    }
    if (*t == 0 && normal.dot(d) >= 0) {
        return std::nullopt;  // in contact from the start and moving apart: nothing stops it
    }
    SweepContact contact;
    contact.fraction = *t;
    contact.point = pose * (core + normal * rounding);
    contact.normal = pose.getBasis() * normal;
    return contact;
}

}  // namespace platform
