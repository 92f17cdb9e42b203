/*
 * Turns signals and saved stats into machine-gun fire. The signal handlers keep the flags that
 * CanFire combines; Update tests them each frame and starts a Shooting loop, which fires, waits
 * the stored delay and tests again until the gate closes. _shooting marks the loop as running, so
 * a second one is not started beside it. Construct has to come before Start, which subscribes and
 * loads the stats; OnDisable drops the subscriptions.
 */
#include "weapons/MachineGun.h"

#include "controls/JoystickOverride.h"

#include "platform/core/Log.h"
#include "platform/tasks/Waits.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace Implementations::Weapon {

void MachineGun::Describe(platform::TypeSchema<MachineGun>& schema) {
    schema.Field("_spawnParticles", &MachineGun::_spawnParticles)
        .Field("_spawnTrailParticles", &MachineGun::_spawnTrailParticles)
        .Field("_machineGunHealper", &MachineGun::_machineGunHealper)
        .Field("_destructionGun", &MachineGun::_destructionGun)
        .Field("_hands", &MachineGun::_hands)
        .Field("_rocketLauncher", &MachineGun::_rocketLauncher)
        .Field("_spawnTrailTransform", &MachineGun::_spawnTrailTransform)
        .Field("_playerController", &MachineGun::_playerController)
        .Field("_shellRepeating", &MachineGun::_shellRepeating);
}

// Takes only the cast queries; the signal bus, save manager and assets manager are members that
// come with the base class.
void MachineGun::Construct(ICastQueries& casts) { _casts = &casts; }

void MachineGun::Start() {
    // Fails here with a clear message instead of at the first use of a null pointer.
    if (_signalBus == nullptr || _casts == nullptr) {
        throw std::logic_error("MachineGun started without its Construct; build it through the container");
    }
    _cameraTransform = FindMainCamera();
    _signalBus->Subscribe<Game::CanShootSignal>(*this, &MachineGun::CanShootSignalHandler);
    _signalBus->Subscribe<Game::RocketLauncherActivateSignal>(*this, &MachineGun::RocketLauncherActivateSignalHandler);
    _signalBus->Subscribe<Game::OverheatSignal>(*this, &MachineGun::OverheatSignalHandler);
    _signalBus->Subscribe<Game::LevelStartedSignal>(*this, &MachineGun::UpdateStats);
    _signalBus->Subscribe<Game::FirstEnterSignal>(*this, &MachineGun::FirstEnterSignalHandler);
    _subscribed = true;
    InitWeaponDamage();
    InitFireRate();
}

// A damage of 0 after the read counts as not stored yet: 25 is saved and then read back, so the
// gun uses the value the save manager reports.
void MachineGun::InitWeaponDamage() {
    _weaponDamage = _saveManager->GetParameter(Damage, _weaponDamage);
    if (_weaponDamage == 0) {
        _saveManager->SaveForceParameter(Damage, SeedDamage);
        _weaponDamage = _saveManager->GetParameter(Damage, _weaponDamage);
    }
}

// Same seeding as the damage, with 150 ms between shots, which is at most about 6.7 shots a
// second.
void MachineGun::InitFireRate() {
    _shootingDelay = _saveManager->GetParameter(FireRate, _shootingDelay);
    if (_shootingDelay == 0) {
        _saveManager->SaveForceParameter(FireRate, SeedFireRate);
        _shootingDelay = _saveManager->GetParameter(FireRate, _shootingDelay);
    }
}

void MachineGun::OnDisable() {
    if (_assetsManager != nullptr) {
        _assetsManager->RevokeAsset(_spawnParticles);
        _assetsManager->RevokeAsset(_spawnTrailParticles);
    }
    Unsubscribe();
}

// Does nothing before Start has subscribed or on a second call. The list has to match the
// subscriptions in Start one for one.
void MachineGun::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    _signalBus->Unsubscribe<Game::CanShootSignal>(*this, &MachineGun::CanShootSignalHandler);
    _signalBus->Unsubscribe<Game::RocketLauncherActivateSignal>(*this,
                                                                &MachineGun::RocketLauncherActivateSignalHandler);
    _signalBus->Unsubscribe<Game::OverheatSignal>(*this, &MachineGun::OverheatSignalHandler);
    _signalBus->Unsubscribe<Game::LevelStartedSignal>(*this, &MachineGun::UpdateStats);
    _signalBus->Unsubscribe<Game::FirstEnterSignal>(*this, &MachineGun::FirstEnterSignalHandler);
}

void MachineGun::CanShootSignalHandler(Game::CanShootSignal signal) { _canShoot = signal.isCanShoot; }

void MachineGun::OverheatSignalHandler(Game::OverheatSignal signal) { _overheat = signal.isOverheat; }

// Switching on blocks fire at once; switching off frees the gun only after 500 ms. Both directions
// raise the counter, which is what lets a pending release see that it is out of date.
void MachineGun::RocketLauncherActivateSignalHandler(Game::RocketLauncherActivateSignal signal) {
    const std::uint32_t change = ++_rocketModeChanges;
    platform::Animator* animator = _animator.get();
    if (signal.isActivate) {
        if (animator != nullptr) {
            animator->SetBool(Idle, false);
            animator->SetTrigger(RocketShot);
        }
        _rocketLauncherActivate = true;
        return;
    }
    if (animator != nullptr) {
        animator->SetBool(Idle, true);
    }
    FreeFromRocketMode(change).Forget();
}

platform::Task MachineGun::FreeFromRocketMode(std::uint32_t change) {
    co_await platform::Delay(RocketFreeMilliseconds);
    // Say a switch-off makes the count 2 and a switch-on 200 ms later makes it 3. At 500 ms the
    // release compares 2 with 3 and leaves rocket mode on.
    if (change == _rocketModeChanges) {
        _rocketLauncherActivate = false;
    }
}

// Reads both stats again without seeding them. A burst already running picks up the new damage at
// its next shot and the new delay at its next wait, since both fields are read afresh.
void MachineGun::UpdateStats(Game::LevelStartedSignal /*signal*/) {
    _weaponDamage = _saveManager->GetParameter(Damage, _weaponDamage);
    _shootingDelay = _saveManager->GetParameter(FireRate, _shootingDelay);
    ArmLater().Forget();
}

platform::Task MachineGun::ArmLater() {
    co_await platform::Delay(ArmMilliseconds);
    Arm();
}

void MachineGun::FirstEnterSignalHandler(Game::FirstEnterSignal /*signal*/) { Arm(); }

// Only switches things on, so it may run twice, once at first entry and once 1500 ms after a level
// starts.
void MachineGun::Arm() {
    if (platform::GameObject* hands = _hands.get()) {
        hands->SetActive(true);
    }
    if (platform::GameObject* launcher = _rocketLauncher.get()) {
        launcher->SetActive(true);
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetEnabled(true);
    }
}

bool MachineGun::CanFire() const {
    const Characters::PlayerController* vehicle = _playerController.get();
    // Without a player controller the vehicle counts as alive and does not block fire.
    const bool dead = vehicle != nullptr && vehicle->isDead();
    return UI::JoystickOverride::Pressed && _canShoot && !_rocketLauncherActivate && !_overheat && !dead;
}

void MachineGun::Update() {
    if (!_shooting && CanFire()) {
        // Set before the call, so that a loop which ends in its first pass can clear it; set
        // afterwards, the flag could stay true with no loop running.
        _shooting = true;
        Shooting().Forget();
    }
}

platform::Task MachineGun::Shooting() {
    while (true) {
        // The gate is tested once per pass, not during the wait. With a delay of 150 ms, a release
        // 10 ms after a shot ends the burst about 140 ms later, and a release and new press within
        // the wait do not interrupt it.
        if (!CanFire()) {
            _shooting = false;
            _signalBus->Fire(Game::AimAnimationSignal{false});
            co_return;
        }
        try {
            FireOneShot();
        } catch (const std::exception& error) {
            // A fault in one shot (a target's or a receiver's) must not leave
            // the gun believing a loop runs: it would never fire again.
            _shooting = false;
            platform::LogError("{}: a shot failed and ends the burst: {}", GetGameObject().Name(), error.what());
            _signalBus->Fire(Game::AimAnimationSignal{false});
            co_return;
        }
        // A stored delay of 0 or less still waits a frame per shot.
        co_await platform::Delay(std::max(_shootingDelay, 0));
    }
}

void MachineGun::FireOneShot() {
    // Without a camera nothing is cast or hit, but the effects below still play and the shot is
    // still signalled.
    if (const platform::Transform* camera = _cameraTransform.get()) {
        const platform::Vector3 origin = camera->Position();
        const platform::Vector3 direction = camera->Forward();
        const std::optional<CastHit> first =
            _casts->SphereCast(origin, CastRadius, direction, ICastQueries::Infinity, ICastQueries::DefaultCastLayers);
        MachineGunHealper* helper = _machineGunHealper.get();
        if (first && helper != nullptr) {
            const platform::GameObject* object = first->object.get();
            // Read before Hit, so that whatever the hit does to the object cannot change whether
            // the second cast is made.
            const bool body = object != nullptr && (object->CompareTag("Enemy") || object->CompareTag("Armor"));
            helper->Hit(*first, _weaponDamage);
            // Scenery, vehicles and barrels also let the shot reach what lies on layer 3 behind them.
            if (!body) {
                // Starts from the camera again, not from the first hit point; the mask alone
                // limits it to layer 3.
                if (const std::optional<CastHit> second = _casts->SphereCast(origin, CastRadius, direction,
                                                                             ICastQueries::Infinity, SecondCastMask)) {
                    helper->Hit(*second, _weaponDamage);
                }
            }
        }
    }
    if (platform::DestructionGun* kitGun = _destructionGun.get()) {
        kitGun->Shoot(1);
    }
    if (platform::ParticleSystem* shells = _shellRepeating.get()) {
        shells->Play();
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetTrigger(Shot);
    }
    // Both effects wait for their asset on their own, so a slow load delays the effect and not the
    // next shot.
    SpawnTrail().Forget();
    SpawnParticle().Forget();
    // Comes last: if an earlier step throws, true is not sent for that shot and Shooting sends
    // false.
    _signalBus->Fire(Game::AimAnimationSignal{true});
}

platform::Task MachineGun::SpawnTrail() {
    SpawnObjects::SpawnParticles* trail = co_await _assetsManager->GetAsset<SpawnObjects::SpawnParticles>(
        _spawnTrailParticles);
    // Read after the wait, so the trail starts where the gun points once the asset is there. The
    // object is placed before it is switched on, or it would appear at its former position.
    const platform::Transform* from = _spawnTrailTransform.get();
    if (trail == nullptr || from == nullptr) {
        co_return;
    }
    trail->GetTransform().SetPosition(from->Position());
    trail->GetTransform().SetForward(from->Forward());
    trail->GetGameObject().SetActive(true);
}

platform::Task MachineGun::SpawnParticle() {
    SpawnObjects::SpawnParticles* flash = co_await _assetsManager->GetAsset<SpawnObjects::SpawnParticles>(
        _spawnParticles);
    const platform::Transform* muzzle = _shootPosition.get();
    if (flash == nullptr || muzzle == nullptr) {
        co_return;
    }
    // Unlike the trail, the flash takes only the muzzle's position and keeps its own rotation.
    flash->GetTransform().SetPosition(muzzle->Position());
    flash->GetGameObject().SetActive(true);
}

}  // namespace Implementations::Weapon
