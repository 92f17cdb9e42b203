#include "enemies/ShootingController.h"

#include "enemies/ViewBounds.h"
#include "game/Signals.h"

#include "platform/core/GameObject.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::EnemyControllers {

void ShootingController::Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }

void ShootingController::DisactiveShoot() {
    if (!_activeSignal) {
        return;
    }
    _activeSignal = false;
    if (_signalBus != nullptr) {
        _signalBus->Fire(Game::CanShootSignal{false});
    }
}

void ShootingController::Start() {
    _mainCamera = platform::Camera::Main();
    for (platform::Component* component : GetGameObject().GetComponents<platform::Component>()) {
        if (dynamic_cast<ViewBounds*>(component) != nullptr) {
            _objCollider = component;
            break;
        }
    }
}

void ShootingController::Update() {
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

void ShootingController::OnDisable() { DisactiveShoot(); }

bool ShootingController::InView() {
    platform::Component* collider = _objCollider.get();
    const platform::Camera* camera = _mainCamera.get();
    if (collider == nullptr || camera == nullptr || !collider->IsActiveAndEnabled()) {
        return false;
    }
    _planes = camera->CalculateFrustumPlanes();
    return platform::TestPlanesAABB(_planes, dynamic_cast<const ViewBounds&>(*collider).WorldBounds());
}

}  // namespace Implementations::EnemyControllers
