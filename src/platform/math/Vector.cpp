/*
 * Writes the shared vector arithmetic once as templates over the vector type, and lets thin
 * Vector2 and Vector3 overloads forward to it. Lengths come from a dot product and a square root;
 * normalising, stepping, measuring angles and clamping build on that length. Divisions by a length
 * sit behind a guard, so zero vectors get a defined answer. No state is kept between calls.
 */
#include "platform/math/Vector.h"

#include "platform/math/Mathf.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

template <typename V>
float SqrMagnitudeOf(const V& v) {
    return glm::dot(v, v);
}

template <typename V>
float MagnitudeOf(const V& v) {
    return std::sqrt(SqrMagnitudeOf(v));
}

template <typename V>
V NormalizedOf(const V& v) {
    const float length = MagnitudeOf(v);
    // The comparison is strict, so a length of exactly DirectionEpsilon also yields the zero
    // vector.
    return length > DirectionEpsilon ? v / length : V{0.0f};
}

template <typename V>
V MoveTowardsOf(const V& current, const V& target, float maxDelta) {
    const V delta = target - current;
    const float distance = MagnitudeOf(delta);
    // Landing on target exactly when in reach keeps callers' equality checks
    // ("have we arrived?") reliable.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    // The step is a fraction of delta: with distance 10 and maxDelta 3 it adds 0.3 of delta. A
    // negative maxDelta becomes 0 and leaves current where it is.
    return current + delta * (std::max(maxDelta, 0.0f) / distance);
}

// The angle between two vectors in radians, from the half-angle form: unlike
// acos of the normalised dot product it keeps full precision near 0 and 180
// degrees, and works in any dimension.
template <typename V>
float AngleRadiansOf(const V& a, const V& b) {
    const float lengthA = MagnitudeOf(a);
    const float lengthB = MagnitudeOf(b);
    if (lengthA <= DirectionEpsilon || lengthB <= DirectionEpsilon) {
        return 0.0f;
    }
    // Scaling each vector by the other's length makes both equally long without a division. For
    // (1,0) and (0,2) they become (2,0) and (0,2); their difference and sum are equally long, so
    // atan2 gives 45 degrees and doubling gives 90.
    const V scaledA = a * lengthB;
    const V scaledB = b * lengthA;
    return 2.0f * std::atan2(MagnitudeOf(scaledA - scaledB), MagnitudeOf(scaledA + scaledB));
}

// Per component through the scalar blend, so t = 1 lands on b exactly.
template <typename V>
V LerpUnclampedOf(const V& a, const V& b, float t) {
    V result{};
    for (typename V::length_type i = 0; i < V::length(); ++i) {
        result[i] = LerpUnclamped(a[i], b[i], t);
    }
    return result;
}

template <typename V>
V ClampMagnitudeOf(const V& v, float maxLength) {
    const float limit = std::max(maxLength, 0.0f);
    const float length = MagnitudeOf(v);
    // A zero vector never exceeds the limit, so it skips the division. (3,4) with limit 2.5 is
    // scaled by 0.5 to (1.5,2).
    return length > limit ? v * (limit / length) : v;
}

}  // namespace

float Magnitude(const Vector2& v) {
    return MagnitudeOf(v);
}
float Magnitude(const Vector3& v) {
    return MagnitudeOf(v);
}
float SqrMagnitude(const Vector2& v) {
    return SqrMagnitudeOf(v);
}
float SqrMagnitude(const Vector3& v) {
    return SqrMagnitudeOf(v);
}

Vector2 Normalized(const Vector2& v) {
    return NormalizedOf(v);
}
Vector3 Normalized(const Vector3& v) {
    return NormalizedOf(v);
}

float Distance(const Vector2& a, const Vector2& b) {
    return MagnitudeOf(a - b);
}
float Distance(const Vector3& a, const Vector3& b) {
    return MagnitudeOf(a - b);
}

float Dot(const Vector2& a, const Vector2& b) {
    return glm::dot(a, b);
}
float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    return MoveTowardsOf(current, target, maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    return MoveTowardsOf(current, target, maxDelta);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float normalSqr = SqrMagnitudeOf(normal);
    // The threshold is squared because it is compared with a squared length.
    if (normalSqr <= DirectionEpsilon * DirectionEpsilon) {
        return v;
    }
    // Dividing by the squared length lets normal have any length: v (1,2,0) with normal (0,2,0)
    // gives 4 / 4 = 1 and leaves (1,0,0).
    return v - normal * (glm::dot(v, normal) / normalSqr);
}

float Angle(const Vector2& a, const Vector2& b) {
    return glm::degrees(AngleRadiansOf(a, b));
}
float Angle(const Vector3& a, const Vector3& b) {
    return glm::degrees(AngleRadiansOf(a, b));
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // Only the sign of the dot product counts, so axis need not be a unit vector.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclampedOf(a, b, t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclampedOf(a, b, t);
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    return ClampMagnitudeOf(v, maxLength);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    return ClampMagnitudeOf(v, maxLength);
}

}  // namespace platform
