#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace platform {

enum class UiShapeKind { Ring, Disc, Bar, Polygon };

// One part of a drawn UI shape, in its rectangle's own space: (0, 0) is the
// rectangle's centre and ±0.5 its edges, so a shape grows with its
// rectangle (author round shapes on square rectangles). A `ring` is a circle
// line of `radius` and `thickness` about `center`; a `disc` is filled; a
// `bar` runs `from` → `to`, `thickness` wide; a `polygon` fills its convex
// `points`. `color` multiplies the image's colour.
struct UiShapePart {
    static void Describe(TypeSchema<UiShapePart>& schema);

    UiShapeKind shape = UiShapeKind::Bar;
    Vector2 center{0.0f, 0.0f};
    float radius = 0.5f;
    float thickness = 0.1f;
    Vector2 from{-0.5f, 0.0f};
    Vector2 to{0.5f, 0.0f};
    std::vector<Vector2> points;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

// What an Image draws in place of a filled rectangle: rings, crosses and
// arrows made of parts, built by the window when it draws them. Without
// parts the image is its filled rectangle.
struct UiShape {
    static void Describe(TypeSchema<UiShape>& schema);

    std::vector<UiShapePart> parts;

    bool Empty() const { return parts.empty(); }
};

// Registers the shape types and the shape names with the content loader.
void RegisterUiShapeTypes();

}  // namespace platform
