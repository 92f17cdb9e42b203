/*
 * Watches whether an object's collider box is in the main camera's view and reports it as
 * CanShootSignal on the signal bus. Update does the test while the check is on, and _activeSignal
 * remembers that a true went out, so that leaving the view or being disabled sends a single false.
 */
#include "enemies/ShootingController.h"

#include "enemies/TargetCollider.h"
#include "game/Signals.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::EnemyControllers {

void ShootingController::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void ShootingController::DisactiveShoot() {
    if (!_activeSignal) {
        return;
    }
    // Cleared before firing, so a handler that calls back into this method sends no second false.
    _activeSignal = false;
    if (_signalBus != nullptr) {
        _signalBus->Fire(Game::CanShootSignal{false});
    }
}

void ShootingController::Start() {
    // Camera and collider are looked up once here; until then both handles are empty and InView
    // answers false.
    _mainCamera = platform::Camera::Main();
    _objCollider = TargetCollider::Find(GetGameObject());
}

void ShootingController::Update() {
    // Switching the check off sends no false by itself: a true already sent stands until
    // DisactiveShoot or OnDisable runs.
    if (!_check) {
        return;
    }
    if (InView()) {
        _activeSignal = true;
        if (_signalBus != nullptr) {
            _signalBus->Fire(Game::CanShootSignal{true});
        }
    } else {
        DisactiveShoot();
    }
}

void ShootingController::OnDisable() {
    DisactiveShoot();
}

bool ShootingController::InView() {
    const platform::Component* collider = _objCollider.get();
    const auto* camera = dynamic_cast<const platform::Camera*>(_mainCamera.get());
    platform::Vector3 min;
    platform::Vector3 max;
    if (collider == nullptr || camera == nullptr ||
        !TargetCollider::WorldBox(*collider, min, max)) {
        return false;
    }
    // The view is taken afresh at every test: the camera moves with the turret.
    const platform::FrustumPlanes planes = camera->CalculateFrustumPlanes();
    return platform::TestPlanesAABB(planes, platform::Bounds::FromMinMax(min, max));
}

}  // namespace Implementations::EnemyControllers
