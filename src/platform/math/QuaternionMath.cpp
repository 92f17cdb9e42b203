#include "platform/math/QuaternionMath.h"

#include "platform/math/Mathf.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

namespace platform {
namespace {

constexpr float ParallelEpsilon = 1e-6f;

float QuaternionDot(const Quaternion& a, const Quaternion& b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

// An angle in radians read back as degrees in [0, 360).
float WrappedDegrees(double radians) {
    return Repeat(static_cast<float>(radians * 180.0 / 3.14159265358979323846), 360.0f);
}

// A unit axis at right angles to the unit vector `direction`, preferring Up
// so that a half turn away from a horizontal direction is a plain yaw.
Vector3 PerpendicularAxis(const Vector3& direction) {
    const Vector3 fromUp = ProjectOnPlane(Axis::Up, direction);
    if (SqrMagnitude(fromUp) > ParallelEpsilon) {
        return Normalized(fromUp);
    }
    return Normalized(ProjectOnPlane(Axis::Right, direction));
}

}  // namespace

Quaternion Identity() {
    return Quaternion{1.0f, 0.0f, 0.0f, 0.0f};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unitAxis = Normalized(axis);
    if (unitAxis == Vector3{0.0f}) {
        return Identity();
    }
    return glm::angleAxis(glm::radians(degrees), unitAxis);
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Axis::Up) * AngleAxis(x, Axis::Right) * AngleAxis(z, Axis::Forward);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Multiplying out q = Ry(yaw) * Rx(pitch) * Rz(roll) in half angles, with
    // c = cos(pitch/2) and s = sin(pitch/2):
    //   qw + qx = (c + s) cos((yaw - roll)/2)   qy - qz = (c + s) sin((yaw - roll)/2)
    //   qw - qx = (c - s) cos((yaw + roll)/2)   qy + qz = (c - s) sin((yaw + roll)/2)
    // Reading the sum and difference of yaw and roll this way keeps full
    // precision up to straight up/down, where reading yaw and roll one by one
    // from the rotation matrix divides rounding by cos(pitch).
    const Quaternion unit = Normalized(q);
    const double qw = unit.w, qx = unit.x, qy = unit.y, qz = unit.z;
    const double plus = std::hypot(qw + qx, qy - qz);   // c + s
    const double minus = std::hypot(qw - qx, qy + qz);  // c - s
    const double pitch = 2.0 * std::atan2(plus - minus, plus + minus);
    const double difference = 2.0 * std::atan2(qy - qz, qw + qx);
    const double sum = 2.0 * std::atan2(qy + qz, qw - qx);
    // Straight down (or up) only the difference (or sum) of yaw and roll turns
    // anything; the other is rounding noise. Put it all in yaw, roll 0.
    constexpr double GimbalEpsilon = 1e-6;
    if (minus < GimbalEpsilon) {
        return Vector3{WrappedDegrees(pitch), WrappedDegrees(difference), 0.0f};
    }
    if (plus < GimbalEpsilon) {
        return Vector3{WrappedDegrees(pitch), WrappedDegrees(sum), 0.0f};
    }
    return Vector3{WrappedDegrees(pitch), WrappedDegrees((sum + difference) / 2.0),
                   WrappedDegrees((sum - difference) / 2.0)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 unitForward = Normalized(forward);
    if (unitForward == Vector3{0.0f}) {
        return Identity();
    }
    // |up x forward| is sin of the angle between them: too small and the
    // right axis is all rounding, so no up can be honoured.
    const Vector3 right = Cross(Normalized(up), unitForward);
    if (SqrMagnitude(right) <= ParallelEpsilon) {
        return FromToRotation(Axis::Forward, unitForward);
    }
    const Vector3 unitRight = Normalized(right);
    const glm::mat3 basis{unitRight, Cross(unitForward, unitRight), unitForward};
    return Normalized(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 unitFrom = Normalized(from);
    const Vector3 unitTo = Normalized(to);
    if (unitFrom == Vector3{0.0f} || unitTo == Vector3{0.0f}) {
        return Identity();
    }
    const float cosine = Dot(unitFrom, unitTo);
    if (cosine <= -1.0f + ParallelEpsilon) {
        const Vector3 axis = PerpendicularAxis(unitFrom);
        return Quaternion{0.0f, axis.x, axis.y, axis.z};
    }
    // The half-way form (1 + cos, from x to) needs no trigonometry and stays
    // accurate for small turns.
    const Vector3 axis = Cross(unitFrom, unitTo);
    return Normalized(Quaternion{1.0f + cosine, axis.x, axis.y, axis.z});
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the difference's vector part against its scalar part keeps
    // precision for small angles, where acos of the dot product loses it.
    const Quaternion difference = Inverse(a) * b;
    const float sine = std::sqrt(difference.x * difference.x + difference.y * difference.y +
                                 difference.z * difference.z);
    return glm::degrees(2.0f * std::atan2(sine, std::abs(difference.w)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) {
        return to;
    }
    if (maxDegrees <= 0.0f) {
        return from;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion start = Normalized(a);
    Quaternion end = Normalized(b);
    float cosine = QuaternionDot(start, end);
    // q and -q are the same rotation; flip to walk the shorter arc.
    if (cosine < 0.0f) {
        end = -end;
        cosine = -cosine;
    }
    if (cosine > 1.0f - ParallelEpsilon) {
        // Nearly the same rotation: sin(angle) is too small to divide by, and a
        // straight blend is indistinguishable.
        return Normalized(
            Quaternion{LerpUnclamped(start.w, end.w, t), LerpUnclamped(start.x, end.x, t),
                       LerpUnclamped(start.y, end.y, t), LerpUnclamped(start.z, end.z, t)});
    }
    const float angle = std::acos(Clamp(cosine, -1.0f, 1.0f));
    const float sine = std::sin(angle);
    const float weightStart = std::sin((1.0f - t) * angle) / sine;
    const float weightEnd = std::sin(t * angle) / sine;
    return Normalized(start * weightStart + end * weightEnd);
}

Quaternion Inverse(const Quaternion& q) {
    const float lengthSqr = QuaternionDot(q, q);
    if (lengthSqr <= ParallelEpsilon * ParallelEpsilon) {
        return Identity();
    }
    return glm::conjugate(q) / lengthSqr;
}

Quaternion Normalized(const Quaternion& q) {
    const float length = std::sqrt(QuaternionDot(q, q));
    if (length <= ParallelEpsilon) {
        return Identity();
    }
    return q / length;
}

}  // namespace platform
