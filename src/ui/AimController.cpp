/*
 * Turns aim signals into reticle changes: visibility, a shot trigger, a kill trigger or a spawned
 * hit effect. Handlers that need the animator fetch it through Reticle, so a missing one costs a
 * skipped update and at most one warning. Construct subscribes the handlers and OnDestroy removes
 * them, while the effects obtained through _spawnNiceShot are given back whenever the component is
 * disabled.
 */
#include "ui/AimController.h"

#include "assets/AssetsManager.h"

#include "platform/core/GameObject.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::UI {

using Implementations::Game::AimAnimationSignal;
using Implementations::Game::AimControllerSignal;
using Implementations::Game::AimShotSignal;

void AimController::Construct(platform::SignalBus& signalBus, Implementations::Assets::AssetsManager& assetsManager) {
    _signalBus = &signalBus;
    _assetsManager = &assetsManager;
    _signalBus->Subscribe<AimControllerSignal>(*this, &AimController::EnableAim);
    _signalBus->Subscribe<AimAnimationSignal>(*this, &AimController::EnableAimAnimation);
    _signalBus->Subscribe<AimShotSignal>(*this, &AimController::SpawnHitMarker);
}

void AimController::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<AimControllerSignal>(*this, &AimController::EnableAim);
        _signalBus->Unsubscribe<AimAnimationSignal>(*this, &AimController::EnableAimAnimation);
        _signalBus->Unsubscribe<AimShotSignal>(*this, &AimController::SpawnHitMarker);
    }
}

void AimController::OnDisable() {
    // The manager is null if Construct never ran, and with an empty reference SpawnHitMarker has
    // requested nothing, so there is nothing to revoke.
    if (_assetsManager != nullptr && !_spawnNiceShot.AssetReference().Empty()) {
        _assetsManager->RevokeAsset(_spawnNiceShot);
    }
}

platform::Animator* AimController::Reticle() {
    platform::Animator* reticle = _aim.get();
    if (reticle == nullptr) {
        // _missing speaks once for the whole component and is shared with the hit effect check, so
        // only the part missed first is named in the log. Callers must still handle the null
        // returned below.
        _missing.Report(*this, "no reticle animator (_aim)");
    }
    return reticle;
}

void AimController::EnableAim(AimControllerSignal signal) {
    if (platform::Animator* reticle = Reticle()) {
        reticle->GetGameObject().SetActive(signal.isEnable);
    }
}

void AimController::EnableAimAnimation(AimAnimationSignal signal) {
    if (!signal.isEnable) {
        return;
    }
    if (platform::Animator* reticle = Reticle()) {
        reticle->SetTrigger(Shot);
    }
}

void AimController::SpawnHitMarker(AimShotSignal signal) {
    switch (signal.State) {
        case AimShotSignal::ShootResult::Kill:
            if (platform::Animator* reticle = Reticle()) {
                reticle->SetTrigger(Kill);
            }
            break;
        case AimShotSignal::ShootResult::Hit:
            // A hit does not touch the reticle, so the effect still spawns when _aim is missing.
            if (_spawnNiceShot.AssetReference().Empty()) {
                _missing.Report(*this, "no hit effect template (_spawnNiceShot)");
                break;
            }
            _assetsManager->GetAsset<Implementations::SpawnObjects::SpawnParticles>(_spawnNiceShot).Forget();
            break;
        case AimShotSignal::ShootResult::None: break;
    }
}

// Covers the same two parts the handlers report during play, but names both when both are missing.
void AimController::CheckContent(platform::ContentChecks& checks) const {
    if (!_aim.alive()) {
        checks.Problem("_aim", "no reticle animator");
    }
    if (_spawnNiceShot.AssetReference().Empty()) {
        checks.Problem("_spawnNiceShot", "no hit effect template");
    }
}

}  // namespace Implementations::UI
