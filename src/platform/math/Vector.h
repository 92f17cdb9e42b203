#pragma once

#include "platform/math/MathTypes.h"

// Vector helpers with the engine's meaning. Every function gives a defined,
// finite result for zero vectors and parallel inputs; none returns NaN for
// finite arguments.
namespace platform {

// The unit directions of the engine's left-handed space.
namespace Axis {
constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
}  // namespace Axis

// Vectors shorter than this count as zero wherever a direction is needed.
constexpr float DirectionEpsilon = 1e-6f;

float Magnitude(const Vector2& v);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector2& v);
float SqrMagnitude(const Vector3& v);

// The unit vector along v, or the zero vector when v is (nearly) zero.
Vector2 Normalized(const Vector2& v);
Vector3 Normalized(const Vector3& v);

float Distance(const Vector2& a, const Vector2& b);
float Distance(const Vector3& a, const Vector3& b);

float Dot(const Vector2& a, const Vector2& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);

// Steps from current toward target by at most maxDelta and never past it;
// a negative maxDelta is no step.
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

// v without its component along normal; a zero normal leaves v unchanged.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);

// The unsigned angle between a and b in degrees, in [0, 180]; 0 when either
// is zero.
float Angle(const Vector2& a, const Vector2& b);
float Angle(const Vector3& a, const Vector3& b);

// Angle(from, to), negative when the turn from `from` to `to` runs against
// axis: turning forward toward right about Up is positive. A zero axis or
// parallel vectors give the positive angle.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Linear blend with t clamped to [0, 1].
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);

// v shortened to at most maxLength (a negative maxLength counts as 0).
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

}  // namespace platform
