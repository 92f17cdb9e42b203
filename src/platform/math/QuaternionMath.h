#pragma once

#include "platform/math/MathTypes.h"
#include "platform/math/Vector.h"

// Rotation helpers with the engine's meaning, angles in degrees. A rotation
// turns a vector with `q * v`; `a * b` applies b first, then a. A positive
// angle about Up turns Forward toward Right. Degenerate inputs (zero vectors,
// parallel axes, a zero quaternion) give a defined rotation, never NaN.
namespace platform {

Quaternion Identity();

// The rotation of `degrees` about axis; a zero axis gives the identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);

// Roll z about Forward first, then pitch x about Right, then yaw y about Up.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);

// The Euler angles (see Euler) of q, each in [0, 360). At straight up/down
// pitch, where yaw and roll turn about the same line, the roll reads as 0.
Vector3 EulerAngles(const Quaternion& q);

// The rotation whose Forward is along `forward` and whose Up lies as close to
// `up` as it can. A zero forward gives the identity; an `up` that is zero or
// parallel to forward falls back to the shortest turn from Forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Axis::Up);

// The shortest rotation taking the direction of `from` onto that of `to`;
// identity when either is zero. Opposite directions turn half way about Up
// (or about Right when they lie along Up).
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// The angle in degrees, in [0, 180], of the turn between a and b.
float Angle(const Quaternion& a, const Quaternion& b);

// Turns from `from` toward `to` by at most maxDegrees along the shortest arc;
// returns `to` itself once it is within reach. A negative maxDegrees is no
// turn.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

// Spherical blend along the shortest arc with t clamped to [0, 1]; the result
// is a unit quaternion.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// The reverse rotation; a zero quaternion gives the identity.
Quaternion Inverse(const Quaternion& q);

// q scaled to unit length; a zero quaternion gives the identity.
Quaternion Normalized(const Quaternion& q);

}  // namespace platform
