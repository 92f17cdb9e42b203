/*
 * Moves a real camera to the pose of the best virtual camera, blending when the choice changes.
 * Enabling registers a world system whose late callback runs UpdateThisFrame, which picks a
 * camera, advances the blend and hands the result to Write. Write also keeps that result as the
 * starting picture for the next blend.
 */
#include "platform/kits/vcam/CameraBrain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace platform {

// Only the setting is copied. _system is built afresh around this object, since a copied one would
// still refer to the other brain.
CameraBrain::CameraBrain(const CameraBrain& other) : Component(other), _defaultBlend(other._defaultBlend) {}

void CameraBrain::SetDefaultBlend(float seconds) {
    _defaultBlend = (seconds > 0.0f && std::isfinite(seconds)) ? seconds : 0.0f;
}

float CameraBrain::EaseInOut(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::OnEnable() {
    _world = &GetGameObject().GetScene().GetWorld();
    _world->AddSystem(_system);
}

void CameraBrain::OnDisable() {
    if (_world != nullptr) {
        _world->RemoveSystem(_system);
        _world = nullptr;
    }
}

void CameraBrain::UpdateThisFrame() {
    const std::uint64_t frame = Time::FrameCount();
    if (frame == _updatedFrame || !IsActiveAndEnabled()) {
        return;
    }
    _updatedFrame = frame;
    VirtualCamera* best = VirtualCamera::Best();
    if (best == nullptr) {
        _active.Reset();
        return;
    }
    if (best != _active.get()) {
        _active = Handle<VirtualCamera>(best);
        // The first picture is a cut; later ones blend from what was shown.
        const float time = std::isfinite(_defaultBlend) && _defaultBlend > 0.0f ? _defaultBlend : 0.0f;
        _blending = _hasOutput && time > 0.0f;
        // Starting from the last output rather than the old camera's pose means a change in
        // mid-blend continues without a jump. Elapsed time starts at 0, so this frame still shows
        // _from.
        _from = _output;
        _blendTime = time;
        _blendElapsed = 0.0f;
    } else if (_blending) {
        _blendElapsed += Time::DeltaTime();
    }
    const CameraPose target = best->Pose();
    if (!_blending || _blendElapsed >= _blendTime) {
        _blending = false;
        Write(target);
        return;
    }
    // _blendTime is above 0 here, because a blend only begins with a positive time. A quarter of
    // the way through, the weight is 0.0625 * 2.5 = 0.15625.
    const float weight = EaseInOut(_blendElapsed / _blendTime);
    CameraPose blended;
    blended.position = LerpUnclamped(_from.position, target.position, weight);
    blended.rotation = Slerp(_from.rotation, target.rotation, weight);
    blended.fieldOfView = LerpUnclamped(_from.fieldOfView, target.fieldOfView, weight);
    Write(blended);
}

void CameraBrain::Write(const CameraPose& pose) {
    _output = pose;
    _hasOutput = true;
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
    }
}

}  // namespace platform
