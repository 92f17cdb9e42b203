#pragma once

#include "platform/math/MathTypes.h"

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

}  // namespace platform
