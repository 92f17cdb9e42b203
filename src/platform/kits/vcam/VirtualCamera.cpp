/*
 * Keeps a shared list of enabled virtual cameras, picks the best of them and computes each one's
 * framing on request. Enabling adds a camera to the list, and disabling or destroying removes it,
 * so the raw pointers do not outlast their cameras.
 */
#include "platform/kits/vcam/VirtualCamera.h"

#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<VirtualCamera*>& ShownList() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

// Incremented before use, so the first camera shown gets 1 and 0 means never shown.
std::uint64_t nextShownOrder = 0;

}  // namespace

CameraPose VirtualCamera::Pose() const {
    CameraPose pose;
    pose.fieldOfView = _fieldOfView;
    const Transform* follow = _follow.get();
    const Transform& anchor = follow != nullptr ? *follow : GetTransform();
    pose.position = follow != nullptr ? follow->TransformPoint(_followOffset) : anchor.Position();
    pose.rotation = anchor.Rotation();
    if (const Transform* lookAt = _lookAt.get()) {
        // Measured from the position already offset by the follow target, so that position must be
        // settled first.
        const Vector3 toTarget = lookAt->TransformPoint(_lookAtOffset) - pose.position;
        // A target on the camera itself gives no direction: keep the anchor's.
        if (SqrMagnitude(toTarget) > DirectionEpsilon * DirectionEpsilon) {
            pose.rotation = LookRotation(toTarget, Axis::Up);
        }
    }
    return pose;
}

const std::vector<VirtualCamera*>& VirtualCamera::ShownCameras() { return ShownList(); }

VirtualCamera* VirtualCamera::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : ShownList()) {
        if (best == nullptr || camera->_priority > best->_priority ||
            (camera->_priority == best->_priority && camera->_shownOrder > best->_shownOrder)) {
            best = camera;
        }
    }
    return best;
}

void VirtualCamera::OnEnable() {
    // Enabling again takes a new number, which lets the camera win ties against equals shown
    // earlier.
    _shownOrder = ++nextShownOrder;
    ShownList().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(ShownList(), this); }

// Erasing a camera that OnDisable already took out changes nothing.
void VirtualCamera::OnDestroy() { std::erase(ShownList(), this); }

}  // namespace platform
