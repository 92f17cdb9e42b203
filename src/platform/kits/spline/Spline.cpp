/*
 * Answers queries by progress by turning progress into a distance, asking the shape in local
 * space, then carrying the result through the object's transform. Without a game object, the local
 * values are returned as they are. The codec at the end builds shapes from authored data.
 */
#include "platform/kits/spline/Spline.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/spline/SplineCodecs.h"
#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

void Spline::Describe(TypeSchema<Spline>& schema) { schema.Field("_shape", &Spline::_shape); }

Vector3 Spline::ControlPointPosition(std::size_t index) const {
    const auto& points = _shape.Points();
    if (index >= points.size()) {
        throw std::out_of_range("spline " + (HasGameObject() ? GetGameObject().Name() : std::string("?")) +
                                " has no control point " + std::to_string(index) + " (it has " +
                                std::to_string(points.size()) + ")");
    }
    return HasGameObject() ? GetTransform().TransformPoint(points[index]) : points[index];
}

double Spline::ControlPointProgress(std::size_t index) const {
    ControlPointPosition(index);  // the same check and message for a missing point
    const float length = _shape.Length();
    // A curve of zero length puts its control points at progress 0 instead of dividing by zero.
    return length > 0.0f ? _shape.DistanceAtPoint(index) / length : 0.0;
}

double Spline::DistanceAt(double progress) const {
    if (!std::isfinite(progress)) {
        progress = 0.0;
    }
    // Closed, 1.25 becomes 0.25, -0.25 becomes 0.75 and exactly 1 becomes 0; open, 1.25 is clamped
    // to 1 and -0.25 to 0.
    if (_shape.Closed()) {
        progress -= std::floor(progress);
    }
    return std::clamp(progress, 0.0, 1.0) * _shape.Length();
}

Vector3 Spline::PositionAt(double progress) const {
    const Vector3 local = _shape.PointAtDistance(DistanceAt(progress));
    return HasGameObject() ? GetTransform().TransformPoint(local) : local;
}

Vector3 Spline::DirectionAt(double progress) const {
    const Vector3 local = _shape.DirectionAtDistance(DistanceAt(progress));
    return HasGameObject() ? Normalized(GetTransform().TransformDirection(local)) : local;
}

// Decodes the plain authored fields first, then builds the real shape from them, so the shape's
// own constructor does the checking. Its std::invalid_argument is caught here and reported through
// the context, and null tells the caller that decoding failed.
std::unique_ptr<Recipe<SplineShape>> Codec<SplineShape>::Decode(const Json& json, DecodeContext& context) {
    auto recipe = Codec<AuthoredSplineShape>::Decode(json, context);
    if (recipe == nullptr) {
        return nullptr;
    }
    AuthoredSplineShape authored;
    recipe->Assign(authored, BuildContext{});
    try {
        return MakeConstant(SplineShape(authored.type, authored.closed, std::move(authored.points)));
    } catch (const std::invalid_argument& error) {
        context.Error(error.what());
        return nullptr;
    }
}

}  // namespace platform
