#include "enemies/EnemyCar.h"

#include "assets/AssetsManager.h"
#include "enemies/EnemyBone.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyCounter.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tasks/Waits.h"

#include <algorithm>

namespace Implementations::EnemyControllers {

namespace {

using Praise = Game::PraiseIconsSignal::namePraise;

}  // namespace

void EnemyCar::Describe(platform::TypeSchema<EnemyCar>& schema) {
    schema.Field("_zoneSettings", &EnemyCar::_zoneSettings)
        .Field("_sphereCollider", &EnemyCar::_sphereCollider)
        .Field("_enemyCounter", &EnemyCar::_enemyCounter)
        .Field("_moveSpeed", &EnemyCar::_moveSpeed,
               [](float speed) { return speed >= 0.0f ? std::string() : std::string("cannot be negative"); })
        .Field("_bbm", &EnemyCar::_bbm)
        .Field("_gun", &EnemyCar::_gun)
        .Field("_tank", &EnemyCar::_tank)
        .Field("_projectileTank", &EnemyCar::_projectileTank)
        .Method("CarMove", &EnemyCar::CarMove)
        .Method("Shooting", &EnemyCar::Shooting);
}

void EnemyCar::LateUpdate() {
    if (!_tracking) {
        return;
    }
    Weapon::EnemyWeapon* gun = _gun.get();
    PlayerTarget* player = Player();
    if (gun != nullptr && player != nullptr) {
        gun->GetTransform().LookAt(player->TargetTransform().Position());
    }
}

void EnemyCar::OnDisable() {
    EnemyVehicle::OnDisable();
    // Every car gives its shell contract back, tank or not.
    if (assetsManager != nullptr) {
        assetsManager->RevokeAsset(_projectileTank);
    }
}

void EnemyCar::CarMove() {
    if (!dead) {
        if (platform::SplineFollower* follower = _splineFollower.get()) {
            follower->SetSpeed(_moveSpeed);
        }
        if (Audio::AudioPlayer* sound = _moveSound.get()) {
            sound->Play();
        }
        if (platform::Animator* animator = _animator.get()) {
            animator->SetBool(Move, true);
        }
    }
    if (EnemyCounter* group = _enemyCounter.get()) {
        group->EnemiesStartAttack();
    }
}

void EnemyCar::StartMove() {
    if (ShootingController* controller = _shootingController.get()) {
        controller->Activator(true);
    }
    if (!_bbm) {
        return;
    }
    Decide(Data::AttackData{});
    if (tracking) {
        _tracking = true;
    }
    if (platform::GameObject* marker = _marker.get()) {
        marker->SetActive(true);
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool(CarShot, true);
    }
}

void EnemyCar::StopAttack() {
    if (Audio::AudioPlayer* sound = _moveSound.get()) {
        sound->Stop();
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool(CarShot, false);
    }
    _tracking = false;
    StopTargeting();
}

void EnemyCar::Dead() {
    if (dead) {
        return;
    }
    dead = true;
    StopAttack();
    // A tank flag on an unarmed car changes nothing: it counts as a plain car.
    Praise praise = Praise::vehicleDestroyed;
    if (_bbm) {
        praise = _tank ? Praise::tankDestroyed : Praise::bbmDestroyed;
    }
    SignalsFire(praise);
    SpawnParticle().Forget();
    if (EnemyCounter* group = enemyCounter.get()) {
        group->RemoveFromList(*this);
    }
    if (HealthBarVehicle* bar = _hpBar.get()) {
        bar->GetGameObject().SetActive(false);
    }
    if (platform::SphereCollider* sphere = _sphereCollider.get()) {
        // The grown sphere strikes the soldiers it now holds through its
        // trigger contacts at the next physics step.
        sphere->SetRadius(_zoneSettings.Radius);
    }
    Decide(Data::DeadData{});
}

platform::Task EnemyCar::SpawnParticle() {
    if (platform::ParticleSystem* particles = _spawnExplosionParticles.get()) {
        particles->Play();
    }
    co_await platform::Delay(BlastMilliseconds);
    if (platform::SphereCollider* sphere = _sphereCollider.get()) {
        sphere->SetEnabled(false);
    }
}

void EnemyCar::Shooting() {
    if (dead) {
        return;
    }
    if (Weapon::EnemyWeapon* gun = _gun.get()) {
        gun->Shot();
    }
    if (_tank) {
        ShootShell().Forget();
    }
}

platform::Task EnemyCar::ShootShell() {
    if (assetsManager == nullptr) {
        co_return;
    }
    Weapon::Projectile* shell = co_await assetsManager->GetAsset<Weapon::Projectile>(_projectileTank);
    // A tank that died while its shell was on the way still fires it.
    PlayerTarget* player = Player();
    if (shell == nullptr || player == nullptr) {
        platform::LogWarning("{}: no shell to fire (no projectile or no player); the shot is skipped",
                             GetGameObject().Name());
        co_return;
    }
    shell->GetTransform().SetPosition(GetTransform().Position());
    shell->GetTransform().SetForward(GetTransform().Forward());
    shell->AssetObject().SetActive(true);
    shell->Shot(player->TargetTransform().Position(), _damageDealt);
}

void EnemyCar::OnTriggerEnter(platform::Collider& other) {
    // Both sides hear a trigger contact: a trigger touching this car touched
    // its body, not its blast sphere.
    if (other.IsTrigger()) {
        return;
    }
    platform::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Enemy")) {
        return;
    }
    EnemyBone* bone = object.GetComponent<EnemyBone>();
    if (bone == nullptr) {
        return;
    }
    EnemyBody* body = bone->body.get();
    if (body == nullptr || (body->dead && bone->_head)) {
        return;
    }
    if (std::find(_cachedHitEnemy.begin(), _cachedHitEnemy.end(), body->Id()) != _cachedHitEnemy.end()) {
        return;
    }
    _cachedHitEnemy.push_back(body->Id());
    bone->GetDamage(BlastDamage, object.GetTransform().Position() - GetTransform().Position(),
                    _zoneSettings.ForceFactor);
}

void EnemyCar::CheckContent(platform::ContentChecks& checks) const {
    EnemyBody::CheckContent(checks);
    if (const auto* brain = dynamic_cast<const EnemyBrain*>(_brain.get())) {
        brain->RequireSteps(checks, "_brain", {typeid(Data::DeadData), typeid(Data::GetDamageData)});
        if (_bbm) {
            brain->RequireSteps(checks, "_brain", {typeid(Data::AttackData)});
        }
    }
    if (!_hpBar.alive()) {
        checks.Problem("_hpBar", "is required");
    }
    if (!_shootingController.alive()) {
        checks.Problem("_shootingController", "is required");
    }
    if (!_splineFollower.alive()) {
        checks.Problem("_splineFollower", "is required: a car drives along its spline");
    }
    if (!_sphereCollider.alive()) {
        checks.Problem("_sphereCollider", "is required: the blast at death");
    }
    if (_bbm && !_gun.alive()) {
        checks.Problem("_gun", "is required on an armed car");
    }
    if (_bbm && !_marker.alive()) {
        checks.Problem("_marker", "is required on an armed car");
    }
    if (_tank && _projectileTank.AssetReference().Empty()) {
        checks.Problem("_projectileTank", "is required on a tank");
    }
}

}  // namespace Implementations::EnemyControllers
