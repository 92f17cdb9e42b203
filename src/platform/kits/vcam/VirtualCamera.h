#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/vcam/CameraPose.h"

#include <cstdint>
#include <vector>

namespace platform {

// A framing the main camera can take: it stands at its follow target (offset
// in the target's own axes) or, without one, at its own transform, and looks
// at its look-at target (offset likewise) or, without one, along the follow
// target's (or its own) forward. It is shown while its object is active and
// it is enabled; the camera brain shows the best shown one.
class VirtualCamera final : public Component {
public:
    static void Describe(TypeSchema<VirtualCamera>& schema) {
        schema.Field("_priority", &VirtualCamera::_priority)
            .Field("_follow", &VirtualCamera::_follow)
            .Field("_lookAt", &VirtualCamera::_lookAt)
            .Field("_followOffset", &VirtualCamera::_followOffset)
            .Field("_lookAtOffset", &VirtualCamera::_lookAtOffset)
            .Field("_fieldOfView", &VirtualCamera::_fieldOfView);
    }

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    Handle<Transform> Follow() const { return _follow; }
    void SetFollow(Handle<Transform> target) { _follow = target; }
    Handle<Transform> LookAt() const { return _lookAt; }
    void SetLookAt(Handle<Transform> target) { _lookAt = target; }
    Vector3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const Vector3& offset) { _followOffset = offset; }
    Vector3 LookAtOffset() const { return _lookAtOffset; }
    void SetLookAtOffset(const Vector3& offset) { _lookAtOffset = offset; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    bool Shown() const { return IsActiveAndEnabled(); }
    // Larger for a camera shown later; what breaks a tie of priorities.
    std::uint64_t ShownOrder() const { return _shownOrder; }

    // The picture it frames now, from its targets' present poses.
    CameraPose Pose() const;

    // Every shown virtual camera, in the order they were shown.
    static const std::vector<VirtualCamera*>& ShownCameras();
    // The shown camera with the highest priority, the most recently shown
    // among equals; null when none is shown.
    static VirtualCamera* Best();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _priority = 10;
    Handle<Transform> _follow;
    Handle<Transform> _lookAt;
    Vector3 _followOffset{0.0f, 0.0f, 0.0f};
    Vector3 _lookAtOffset{0.0f, 0.0f, 0.0f};
    float _fieldOfView = 60.0f;
    std::uint64_t _shownOrder = 0;
};

}  // namespace platform
