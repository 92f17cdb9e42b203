#pragma once

#include "platform/math/MathTypes.h"

#include <cmath>
#include <string>
#include <vector>

// Checks of authored physics values, for TypeSchema's checked fields and for
// the setters that game code calls at run time: each returns what is wrong,
// or an empty text.
namespace platform::physics_checks {

inline std::string NonNegative(float value) {
    return std::isfinite(value) && value >= 0.0f ? std::string() : "must be a finite number of 0 or more";
}

inline std::string Positive(float value) {
    return std::isfinite(value) && value > 0.0f ? std::string() : "must be a finite number greater than 0";
}

inline std::string NonNegativeVector(const Vector3& value) {
    for (int i = 0; i < 3; ++i) {
        if (!NonNegative(value[i]).empty()) {
            return "every component must be a finite number of 0 or more";
        }
    }
    return {};
}

inline std::string FiniteVector(const Vector3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)
               ? std::string()
               : "every component must be a finite number";
}

inline std::string Axis(int value) {
    return value >= 0 && value <= 2 ? std::string() : "must be 0 (x), 1 (y) or 2 (z)";
}

inline std::string Points(const std::vector<Vector3>& points) {
    if (points.empty()) {
        return "must list at least one point";
    }
    for (const Vector3& point : points) {
        if (!FiniteVector(point).empty()) {
            return "every point must be finite";
        }
    }
    return {};
}

// Throws std::invalid_argument naming the value when a check fails.
void Require(const std::string& problem, const char* what);

}  // namespace platform::physics_checks
