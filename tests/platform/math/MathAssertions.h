/*
 * Gives the math tests readable failure output and comparisons that work on vectors of different
 * sizes. The printers supply the text that VectorNear puts into its failure message, and AllFinite
 * covers vectors, quaternions and plain floats under one name.
 */
#pragma once

#include "platform/math/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Comparisons and printers for engine vectors and rotations, shared by the
// math tests.
namespace glm {

// GoogleTest finds PrintTo through the namespace of the printed type, so these overloads have to
// stay in glm.
inline void PrintTo(const vec3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(const vec2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}

inline void PrintTo(const quat& q, std::ostream* out) {
    *out << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}

}  // namespace glm

namespace math_testing {

template <typename V>
::testing::AssertionResult VectorNear(const V& actual, const V& expected, float tolerance = 1e-5f) {
    for (typename V::length_type i = 0; i < V::length(); ++i) {
        // Written as a negated "within" test so that NaN, for which each comparison is false,
        // counts as a failure. The tolerance applies per component, not to the length of the
        // difference.
        if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
                   << ::testing::PrintToString(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

template <typename V>
bool AllFinite(const V& v) {
    for (typename V::length_type i = 0; i < V::length(); ++i) {
        if (!std::isfinite(v[i])) {
            return false;
        }
    }
    return true;
}

inline bool AllFinite(const platform::Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

inline bool AllFinite(float value) {
    return std::isfinite(value);
}

}  // namespace math_testing
