/*
 * Turns control points into cubic Bezier segments and lets callers travel along them by distance.
 * Construction checks the points, fixes the segment count and then samples the curve into a table
 * of running lengths. A distance query searches that table for a segment parameter and evaluates
 * the cubic there, so sampling has to come after the points and segment count are set.
 */
#include "platform/kits/spline/SplineShape.h"

#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

SplineShape::SplineShape(SplineType type, bool closed, std::vector<Vector3> points)
    : _type(type), _closed(closed), _points(std::move(points)) {
    const std::size_t count = _points.size();
    if (count < 2) {
        throw std::invalid_argument("a spline needs at least two control points, got " + std::to_string(count));
    }
    // One NaN or infinity would spread through the running sums of the length table and break the
    // ordering that the binary search in ParameterAtDistance relies on.
    for (const Vector3& point : _points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
            throw std::invalid_argument("spline control points must be finite");
        }
    }
    if (_type == SplineType::Bezier) {
        const bool whole = _closed ? count % 3 == 0 : count % 3 == 1;
        if (!whole || count < 3) {
            throw std::invalid_argument(std::string("a ") + (_closed ? "closed" : "open") +
                                        " Bezier spline takes " + (_closed ? "3n" : "3n+1") +
                                        " control points (anchors with two handles between them), got " +
                                        std::to_string(count));
        }
        // Neighbouring segments share an anchor: 7 open points give (7 - 1) / 3 = 2 segments, and
        // 6 closed points also give 2, the last one ending on point 0.
        _segments = _closed ? count / 3 : (count - 1) / 3;
    } else {
        _segments = _closed ? count : count - 1;
    }
    BuildLengthTable();
}

const Vector3& SplineShape::PointWrapped(std::ptrdiff_t index) const {
    const auto count = static_cast<std::ptrdiff_t>(_points.size());
    // The % operator keeps the sign of its left side, so count is added before the second one:
    // with 4 points, -1 becomes -1 + 4 = 3, the neighbour before point 0 on a closed curve.
    return _points[static_cast<std::size_t>(((index % count) + count) % count)];
}

void SplineShape::SegmentControls(std::size_t segment, Vector3 out[4]) const {
    const auto i = static_cast<std::ptrdiff_t>(segment);
    if (_type == SplineType::Bezier) {
        for (std::ptrdiff_t k = 0; k < 4; ++k) {
            out[k] = PointWrapped(3 * i + k);
        }
        return;
    }
    // Catmull-Rom through p1 and p2; an open end mirrors its neighbour so the
    // curve leaves the end point heading toward the next one.
    const auto last = static_cast<std::ptrdiff_t>(_points.size()) - 1;
    const Vector3& p1 = PointWrapped(i);
    const Vector3& p2 = PointWrapped(i + 1);
    const Vector3 p0 = (!_closed && i == 0) ? p1 * 2.0f - p2 : PointWrapped(i - 1);
    const Vector3 p3 = (!_closed && i + 1 == last) ? p2 * 2.0f - p1 : PointWrapped(i + 2);
    out[0] = p1;
    // A Catmull-Rom tangent is half the chord between the neighbours and a Bezier handle lies a
    // third of the tangent from its anchor, hence the 6. At a mirrored start p2 - p0 is 2 * (p2 -
    // p1), so the handle sits a third of the way to p2.
    out[1] = p1 + (p2 - p0) / 6.0f;
    out[2] = p2 - (p3 - p1) / 6.0f;
    out[3] = p2;
}

Vector3 SplineShape::Evaluate(double u) const {
    if (_segments == 0) {
        return _points.empty() ? Vector3(0.0f) : _points.front();
    }
    u = std::clamp(u, 0.0, static_cast<double>(_segments));
    // At the far end u equals _segments, so the index is held to the last segment and t becomes 1:
    // with 3 segments, u = 3 gives segment 2, t = 1.
    const auto segment = std::min(static_cast<std::size_t>(u), _segments - 1);
    const auto t = static_cast<float>(u - static_cast<double>(segment));
    Vector3 c[4];
    SegmentControls(segment, c);
    const float s = 1.0f - t;
    return c[0] * (s * s * s) + c[1] * (3.0f * s * s * t) + c[2] * (3.0f * s * t * t) + c[3] * (t * t * t);
}

// Differentiates by u, not by distance, so the length of the result varies along the curve and
// DirectionAtDistance normalizes it.
Vector3 SplineShape::Derivative(double u) const {
    if (_segments == 0) {
        return Vector3(0.0f);
    }
    u = std::clamp(u, 0.0, static_cast<double>(_segments));
    const auto segment = std::min(static_cast<std::size_t>(u), _segments - 1);
    const auto t = static_cast<float>(u - static_cast<double>(segment));
    Vector3 c[4];
    SegmentControls(segment, c);
    const float s = 1.0f - t;
    return (c[1] - c[0]) * (3.0f * s * s) + (c[2] - c[1]) * (6.0f * s * t) + (c[3] - c[2]) * (3.0f * t * t);
}

void SplineShape::BuildLengthTable() {
    const std::size_t samples = _segments * SamplesPerSegment;
    _lengths.assign(samples + 1, 0.0f);
    Vector3 previous = Evaluate(0.0);
    double total = 0.0;
    for (std::size_t i = 1; i <= samples; ++i) {
        const Vector3 point = Evaluate(static_cast<double>(i) / SamplesPerSegment);
        // Straight chords stand in for the arc, summed in double so short steps are not lost
        // against a large total. Entries never decrease.
        total += Distance(previous, point);
        _lengths[i] = static_cast<float>(total);
        previous = point;
    }
}

double SplineShape::DistanceAtPoint(std::size_t index) const {
    if (index >= _points.size() || _lengths.empty()) {
        return 0.0;
    }
    // Catmull-Rom passes through point i at u = i; Bézier anchors sit every third point.
    const std::size_t segment = _type == SplineType::Bezier ? index / 3 : index;
    return _lengths[std::min(segment * SamplesPerSegment, _lengths.size() - 1)];
}

double SplineShape::ParameterAtDistance(double distance) const {
    const double length = Length();
    // An empty shape, or one whose points all coincide, stops here; fmod below needs a non-zero
    // length.
    if (length <= 0.0) {
        return 0.0;
    }
    if (_closed) {
        distance = std::fmod(distance, length);
        if (distance < 0.0) {
            distance += length;
        }
    }
    distance = std::clamp(distance, 0.0, length);
    // The first sample at or past the distance, then linear between samples.
    const auto above = std::lower_bound(_lengths.begin(), _lengths.end(), static_cast<float>(distance));
    if (above == _lengths.begin()) {
        return 0.0;
    }
    if (above == _lengths.end()) {
        return static_cast<double>(_segments);
    }
    const auto index = static_cast<std::size_t>(above - _lengths.begin());
    const double from = _lengths[index - 1];
    const double span = static_cast<double>(_lengths[index]) - from;
    const double fraction = span > 0.0 ? (distance - from) / span : 0.0;
    // Sample index over samples per segment is the parameter: halfway between samples 64 and 65
    // gives 64.5 / 64, just inside the second segment.
    return (static_cast<double>(index - 1) + fraction) / SamplesPerSegment;
}

Vector3 SplineShape::PointAtDistance(double distance) const { return Evaluate(ParameterAtDistance(distance)); }

Vector3 SplineShape::DirectionAtDistance(double distance) const {
    const Vector3 direction = Normalized(Derivative(ParameterAtDistance(distance)));
    // The size test keeps an empty shape from reaching back() and front() below.
    if (direction != Vector3(0.0f) || _points.size() < 2) {
        return direction;
    }
    // A cusp or a handle on its anchor: the chord from the first to the last point.
    return Normalized(_points.back() - _points.front());
}

}  // namespace platform
