#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/math/MathTypes.h"

#include <cstddef>
#include <vector>

namespace platform {

// How a spline runs through its control points.
enum class SplineType {
    // Through every point, with tangents taken from the neighbours.
    CatmullRom,
    // Cubic segments: anchor, two handles, anchor, ... (3n+1 points open,
    // 3n closed, the last segment returning to the first anchor).
    Bezier,
};

// A spline's shape as authored, before it is checked.
struct AuthoredSplineShape {
    SplineType type = SplineType::CatmullRom;
    bool closed = false;
    std::vector<Vector3> points;

    static void Describe(TypeSchema<AuthoredSplineShape>& schema) {
        schema.Field("type", &AuthoredSplineShape::type)
            .Field("closed", &AuthoredSplineShape::closed)
            .Field("points", &AuthoredSplineShape::points);
    }
};

// A checked spline curve in its own space, parametrised by arc length: a
// distance along it maps to a point at that distance (to within the sampling
// of its length table). Copies are cheap to read and never allocate.
class SplineShape {
public:
    // An empty shape: no points, no length.
    SplineShape() = default;
    // Throws std::invalid_argument with the reason for fewer than two points
    // or a Bézier point count that does not make whole segments.
    SplineShape(SplineType type, bool closed, std::vector<Vector3> points);

    SplineType Type() const { return _type; }
    bool Closed() const { return _closed; }
    const std::vector<Vector3>& Points() const { return _points; }
    std::size_t SegmentCount() const { return _segments; }
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }

    // The point and the unit direction of travel at `distance` along the
    // curve, clamped to [0, Length()] (wrapped for a closed shape).
    Vector3 PointAtDistance(double distance) const;
    Vector3 DirectionAtDistance(double distance) const;

    // How far along the curve control point `index` sits (a Bézier handle
    // counts as the anchor before it); 0 for an index past the points.
    double DistanceAtPoint(std::size_t index) const;

    // The curve at segment parameter u in [0, SegmentCount()].
    Vector3 Evaluate(double u) const;
    Vector3 Derivative(double u) const;

    // Samples per segment in the length table.
    static constexpr std::size_t SamplesPerSegment = 64;

private:
    void BuildLengthTable();
    double ParameterAtDistance(double distance) const;
    // The four control points of segment `segment` in curve form (Bézier
    // points, converted from Catmull-Rom where needed).
    void SegmentControls(std::size_t segment, Vector3 out[4]) const;
    const Vector3& PointWrapped(std::ptrdiff_t index) const;

    SplineType _type = SplineType::CatmullRom;
    bool _closed = false;
    std::vector<Vector3> _points;
    std::size_t _segments = 0;
    // _lengths[i] is the length from the start to sample i.
    std::vector<float> _lengths;
};

}  // namespace platform
