#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/kits/spline/SplineShape.h"
#include "platform/math/MathTypes.h"

#include <cstddef>

namespace platform {

// An authored curve in the world: control points in its object's space,
// joined as Catmull-Rom or cubic Bézier segments, open or closed. Distances
// along it are in its own space (its object is not meant to be scaled).
class Spline final : public Component {
public:
    static void Describe(TypeSchema<Spline>& schema);

    const SplineShape& Shape() const { return _shape; }
    // Throws std::invalid_argument as SplineShape does.
    void SetShape(SplineShape shape) { _shape = std::move(shape); }

    float Length() const { return _shape.Length(); }
    bool Closed() const { return _shape.Closed(); }
    std::size_t ControlPointCount() const { return _shape.Points().size(); }
    // The world position of control point `index`; throws std::out_of_range
    // naming the spline for an index it does not have.
    Vector3 ControlPointPosition(std::size_t index) const;
    // The progress (0..1 of the length) at which the curve reaches control
    // point `index`; throws std::out_of_range as ControlPointPosition does.
    double ControlPointProgress(std::size_t index) const;

    // The world point and unit direction at `progress` (0 start, 1 end) of
    // its length; clamped to 0..1, wrapped for a closed spline.
    Vector3 PositionAt(double progress) const;
    Vector3 DirectionAt(double progress) const;

private:
    double DistanceAt(double progress) const;

    SplineShape _shape;
};

}  // namespace platform
