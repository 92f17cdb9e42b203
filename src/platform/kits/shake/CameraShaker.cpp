/*
 * Lays the sum of the running shakes over the camera's pose once a frame. Enabling adds the shaker
 * to a shared list, which the static calls search, and hooks its system into the world, whose late
 * callback runs Apply(). Apply() remembers both the pose it started from and the pose it wrote,
 * and comparing them with the transform tells its own offset apart from a move made elsewhere.
 */
#include "platform/kits/shake/CameraShaker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/kits/vcam/CameraBrain.h"
#include "platform/math/QuaternionMath.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Kept in the order the shakers were enabled, so the front is the one enabled longest.
std::vector<CameraShaker*>& EnabledShakers() {
    static std::vector<CameraShaker*> shakers;
    return shakers;
}

}  // namespace

CameraShaker::CameraShaker() { _shakes.reserve(MaxShakes); }

// Copies only the tuning. Running shakes, the world and the saved poses stay behind, and `_system`
// is built by its default initializer so that it refers to this shaker; a member-wise copy would
// refer to `other`.
CameraShaker::CameraShaker(const CameraShaker& other)
    : Component(other), _positionInfluence(other._positionInfluence), _rotationInfluence(other._rotationInfluence) {
    _shakes.reserve(MaxShakes);
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
    // Dropping the front, the oldest, before adding keeps the size within the capacity reserved in
    // the constructors.
    if (_shakes.size() >= MaxShakes) {
        _shakes.erase(_shakes.begin());
    }
    const auto seed = static_cast<std::uint32_t>(Random::Range(0, 1 << 30));
    _shakes.emplace_back(magnitude, roughness, fadeIn, fadeOut, seed);
}

CameraShaker* CameraShaker::Instance() {
    if (const Camera* main = Camera::Main()) {
        for (CameraShaker* shaker : EnabledShakers()) {
            if (&shaker->GetGameObject() == &main->GetGameObject()) {
                return shaker;
            }
        }
    }
    return EnabledShakers().empty() ? nullptr : EnabledShakers().front();
}

bool CameraShaker::Shake(float magnitude, float roughness, float fadeIn, float fadeOut) {
    CameraShaker* shaker = Instance();
    if (shaker == nullptr) {
        LogError("No camera shaker is enabled: the shake is skipped");
        return false;
    }
    shaker->ShakeOnce(magnitude, roughness, fadeIn, fadeOut);
    return true;
}

void CameraShaker::OnEnable() {
    EnabledShakers().push_back(this);
    _world = &GetGameObject().GetScene().GetWorld();
    _world->AddSystem(_system);
}

void CameraShaker::OnDisable() {
    std::erase(EnabledShakers(), this);
    if (_world != nullptr) {
        _world->RemoveSystem(_system);
        _world = nullptr;
    }
    // Leave the camera at its rest pose, not at a shaken one.
    Transform& transform = GetTransform();
    // If something else has moved the camera since the last write, its pose stands.
    if (_offsetApplied && transform.LocalPosition() == _writtenPosition &&
        transform.LocalRotation() == _writtenRotation) {
        transform.SetLocalPosition(_restPosition);
        transform.SetLocalRotation(_restRotation);
    }
    _offsetApplied = false;
    _shakes.clear();
}

void CameraShaker::Apply() {
    // The shake lies over the brain's pose, whatever order the two systems run in.
    if (CameraBrain* brain = GetGameObject().GetComponent<CameraBrain>()) {
        brain->UpdateThisFrame();
    }
    Transform& transform = GetTransform();
    // With a rest x of 2 and an offset of 0.1, x is written as 2.1. If it still reads 2.1 next
    // frame, the rest stays 2; taking 2.1 as the new rest would let the offsets pile up.
    const bool untouched = _offsetApplied && transform.LocalPosition() == _writtenPosition &&
                           transform.LocalRotation() == _writtenRotation;
    if (!untouched) {
        _restPosition = transform.LocalPosition();
        _restRotation = transform.LocalRotation();
    }

    const float delta = Time::DeltaTime();
    Vector3 sum(0.0f);
    for (CameraShakeInstance& shake : _shakes) {
        sum += shake.Advance(delta);
    }
    std::erase_if(_shakes, [](const CameraShakeInstance& shake) { return shake.Finished(); });
    // At the default influences, one shake of magnitude 2 moves each axis by at most 0.3 units and
    // turns it by at most 2 degrees.
    _positionOffset = sum * _positionInfluence;
    _rotationOffset = sum * _rotationInfluence;

    if (_shakes.empty()) {
        // Faded out: exactly the rest pose, no leftover of the last offset.
        _positionOffset = Vector3(0.0f);
        _rotationOffset = Vector3(0.0f);
        // When the camera was moved elsewhere, it already stands at the new rest pose and needs no
        // write.
        if (untouched) {
            transform.SetLocalPosition(_restPosition);
            transform.SetLocalRotation(_restRotation);
        }
        _offsetApplied = false;
        return;
    }
    // Turning the offset by the rest rotation makes it run along the camera's own axes.
    _writtenPosition = _restPosition + _restRotation * _positionOffset;
    _writtenRotation = _restRotation * Euler(_rotationOffset);
    transform.SetLocalPosition(_writtenPosition);
    transform.SetLocalRotation(_writtenRotation);
    _offsetApplied = true;
}

}  // namespace platform
