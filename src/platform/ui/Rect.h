#pragma once

#include "platform/math/MathTypes.h"

#include <cmath>

namespace platform {

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
    Vector2 position{0.0f, 0.0f};
    Vector2 size{0.0f, 0.0f};

    Vector2 Min() const { return position; }
    Vector2 Max() const { return position + size; }
    Vector2 Center() const { return position + size * 0.5f; }
    // Edges count as inside, so a touch exactly on a border still hits.
    bool Contains(const Vector2& point) const {
        const Vector2 max = Max();
        return point.x >= position.x && point.y >= position.y && point.x <= max.x && point.y <= max.y;
    }
    Rect Scaled(float factor) const { return {position * factor, size * factor}; }
};

// A map of the screen onto itself that keeps straight lines: a turn, a
// scale and a shift. How a UI rectangle's layout turns into what is drawn.
struct ScreenAffine {
    Vector2 x{1.0f, 0.0f};  // where the unit step along x goes
    Vector2 y{0.0f, 1.0f};  // where the unit step along y goes
    Vector2 offset{0.0f, 0.0f};

    Vector2 Apply(const Vector2& point) const { return x * point.x + y * point.y + offset; }
    Vector2 ApplyToDirection(const Vector2& direction) const { return x * direction.x + y * direction.y; }
    // This map, then `outer`.
    ScreenAffine Then(const ScreenAffine& outer) const {
        return {outer.ApplyToDirection(x), outer.ApplyToDirection(y), outer.Apply(offset)};
    }
    float Determinant() const { return x.x * y.y - y.x * x.y; }
    // The point this map takes to `point`; false when the map folds the
    // screen flat (a zero scale), which nothing can be found in.
    bool Invert(const Vector2& point, Vector2& out) const {
        const float det = Determinant();
        if (!(std::abs(det) > 1e-12f)) {
            return false;
        }
        const Vector2 d = point - offset;
        out = {(d.x * y.y - y.x * d.y) / det, (x.x * d.y - d.x * x.y) / det};
        return true;
    }
};

}  // namespace platform
