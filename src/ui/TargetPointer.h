#pragma once

#include "ui/MissingPartLog.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

#include <limits>
#include <optional>

namespace Implementations::UI {

// A marker on the display that points to a target outside the view. Each
// frame, after the regular updates, it follows the line from the player to
// the target: where that line first leaves the view through a side of the
// screen, the marker sits on that edge, turned to point outward and moved in
// just enough to show whole; while the target is in view (within the
// margin) the marker hides.
class TargetPointer final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<TargetPointer>& schema) {
        schema.Field("_marker", &TargetPointer::_marker)
            .Field("_target", &TargetPointer::_target)
            .Field("_distanceForMarker", &TargetPointer::_distanceForMarker);
    }

    // The player's transform, bound by the level scene.
    void Construct(platform::Transform& player);

    // Takes the main camera.
    void Start() override;
    void LateUpdate() override;

    // A turn about the view axis that points the marker (drawn pointing up)
    // out of the edge with that plane index: 0 left +90 degrees, 1 right
    // -90, 2 bottom 180, 3 top 0; any other index no turn.
    static platform::Quaternion GetIconRotation(int planeIndex);

    // Where a ray crosses a plane ahead of its start: the distance along it,
    // none when it runs parallel (within a small tolerance) or the crossing
    // lies behind or at the start.
    static std::optional<float> Raycast(const platform::Plane& plane, const platform::Ray& ray);

    float MinDistance() const { return _minDistance; }

    // Names each authored part that is missing, for content validation.
    void CheckContent(platform::ContentChecks& checks) const;

private:
    // Moves the marker in from the screen's edges until all of it shows.
    static void KeepWholeOnScreen(platform::RectTransform& rect, const platform::Camera& camera);

    platform::Handle<platform::GameObject> _marker;
    platform::Handle<platform::Transform> _target;
    float _distanceForMarker = 0.0f;
    platform::Handle<platform::Camera> _camera;
    platform::Handle<platform::Transform> _playerTransform;
    platform::Vector3 _fromPlayerToPoint{0.0f, 0.0f, 0.0f};
    float _minDistance = std::numeric_limits<float>::infinity();
    MissingPartLog _missing;
};

}  // namespace Implementations::UI
