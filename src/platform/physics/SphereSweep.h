#pragma once

// Exact sweeps of a sphere against the primitive shapes. Bullet's general
// convex sweep finds the same touch by conservative advancement, a loop of
// closest-point searches that costs thousands of instructions per shape; the
// sight and shot casts sweep many times a frame, almost always against
// boxes, spheres and capsules. Only the physics backend includes this.

#include <btBulletCollisionCommon.h>

#include <optional>

namespace platform {

struct SweepContact {
    btScalar fraction = 0;  // of the move, at first touch
    btVector3 point;        // on the shape's surface
    btVector3 normal;       // from the shape toward the sphere, unit length
};

// Where the segment from `from` by `move` (fractions 0..1) first enters the
// axis-aligned box [lo, hi]: 0 when it starts inside, none when it misses.
std::optional<btScalar> EntryIntoBox(const btVector3& from, const btVector3& move, const btVector3& lo,
                                     const btVector3& hi);

// Whether SweepSphere answers for this shape (a box, sphere or capsule).
bool SweepsExactly(const btCollisionShape& shape);

// A sphere of `radius` moving from `from` by `move` against `shape` at `pose`,
// with the shape rounded by its collision margin as Bullet's own tests see it.
// None when they never touch within the move; fraction 0 when they touch or
// overlap at the start and the move closes in.
std::optional<SweepContact> SweepSphere(const btConvexShape& shape, const btTransform& pose, const btVector3& from,
                                        const btVector3& move, btScalar radius);

}  // namespace platform
