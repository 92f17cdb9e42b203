/*
 * Runs a helicopter from approach to wreck through two coroutines and a pair of flags. StartFly
 * launches SetSpeed, which speeds up the spline follower; EndPoint starts the attack, switches the
 * follower off and launches FlyPoints, which then moves the transform itself. Both coroutines are
 * started with Forget and check `dead` as they go, so death ends them without a cancel call.
 * `_traking` governs aiming and renewed shooting: EndPoint sets it and StopAttack clears it, while
 * the strafe carries on. Dead sets `dead` before it runs the shared stop and fires the kill's
 * signals.
 */
#include "enemies/Helicopter.h"

#include "enemies/EnemyBrain.h"
#include "enemies/EnemyCounter.h"

#include "platform/core/Time.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Waits.h"

namespace Implementations::EnemyControllers {

namespace {

using Praise = Game::PraiseIconsSignal::namePraise;

}  // namespace

void Helicopter::Describe(platform::TypeSchema<Helicopter>& schema) {
    // An empty string means the value is accepted. _speedFly must be above 0 because a leg flown
    // at 0 would never get closer to its point, while _moveSpeed may be 0.
    schema.Field("_moveSpeed", &Helicopter::_moveSpeed,
               [](float speed) { return speed >= 0.0f ? std::string() : std::string("cannot be negative"); })
        .Field("_speedFly", &Helicopter::_speedFly,
               [](float speed) { return speed > 0.0f ? std::string() : std::string("must be above 0"); })
        .Field("_gun", &Helicopter::_gun)
        .Field("_flyPoints", &Helicopter::_flyPoints)
        .Method("StartFly", &Helicopter::StartFly)
        .Method("EndPoint", &Helicopter::EndPoint)
        .Method("Shooting", &Helicopter::Shooting)
        .Method("SpawnParticle", &Helicopter::SpawnParticle);
}

void Helicopter::LateUpdate() {
    if (!tracking || !_traking) {
        return;
    }
    if (PlayerTarget* player = Player()) {
        GetTransform().LookAt(player->TargetTransform().Position());
    }
}

platform::BoxCollider* Helicopter::OwnCollider() {
    // Looked up on first need and kept; StartFly asks early, and Dead asks again for a helicopter
    // that never flew.
    if (!_collider.alive()) {
        _collider = GetGameObject().GetComponent<platform::BoxCollider>();
    }
    return _collider.get();
}

void Helicopter::StartFly() {
    if (dead) {
        return;
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool(Idle, true);
    }
    OwnCollider();
    if (Audio::AudioPlayer* sound = _moveSound.get()) {
        sound->Play();
    }
    SetSpeed().Forget();
}

platform::Task Helicopter::SetSpeed() {
    while (!dead) {
        platform::SplineFollower* follower = _splineFollower.get();
        // Tested before the step is added, so the final speed may pass the limit by less than one
        // step: from 0 with a limit of 0.25 it goes 0.1, 0.2, 0.3 and stops.
        if (follower == nullptr || follower->Speed() >= _moveSpeed) {
            co_return;
        }
        follower->SetSpeed(follower->Speed() + SpeedStep);
        co_await platform::NextPhysicsStep();
    }
}

void Helicopter::EndPoint() {
    if (dead) {
        return;
    }
    StartMove();
    // The follower and FlyTo would both move the helicopter, so the spline lets go before the
    // strafe begins.
    if (platform::SplineFollower* follower = _splineFollower.get()) {
        follower->SetEnabled(false);
    }
    FlyPoints().Forget();
    _traking = true;
}

void Helicopter::StartMove() {
    if (ShootingController* controller = _shootingController.get()) {
        controller->Activator(true);
    }
    Decide(Data::AttackData{});
    if (platform::GameObject* marker = _marker.get()) {
        marker->SetActive(true);
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool(Shot, true);
    }
}

platform::Task Helicopter::FlyPoints() {
    // Content guarantees two fly points; a pack that slipped through strafes nowhere.
    if (_flyPoints.size() < 2) {
        co_return;
    }
    while (!dead) {
        ShootAgain();
        co_await platform::Delay(PauseMilliseconds);
        // Looked up only after the pause, because the point may have been destroyed during those
        // two seconds.
        const platform::Transform* first = _flyPoints[0].get();
        if (first == nullptr) {
            co_return;
        }
        if (platform::Animator* animator = _animator.get()) {
            animator->SetBool(Right, true);
        }
        // False means death on the way out; the Right flag stays set, which shows nothing as Dead
        // has disabled the animator.
        if (!co_await FlyTo(first->Position(), true)) {
            co_return;
        }
        if (platform::Animator* animator = _animator.get()) {
            animator->SetBool(Right, false);
        }
        ShootAgain();
        co_await platform::Delay(PauseMilliseconds);
        // The way back is flown to its end even by a wreck.
        const platform::Transform* second = _flyPoints[1].get();
        if (second == nullptr) {
            co_return;
        }
        if (platform::Animator* animator = _animator.get()) {
            animator->SetBool(Left, true);
        }
        co_await FlyTo(second->Position(), false);
        if (platform::Animator* animator = _animator.get()) {
            animator->SetBool(Left, false);
        }
    }
}

void Helicopter::ShootAgain() {
    if (platform::Animator* animator = _animator.get(); animator != nullptr && _traking && !dead) {
        animator->SetBool(Shot, true);
    }
}

platform::TaskOf<bool> Helicopter::FlyTo(platform::Vector3 target, bool stopWhenDead) {
    while (true) {
        if (stopWhenDead && dead) {
            co_return false;
        }
        platform::Transform& transform = GetTransform();
        // Arrival is tested before moving, so a leg that starts within 0.5 of its point ends at
        // once. From 4 units away at speed 1, about 3.5 units are flown in some 3.5 seconds.
        if (platform::Distance(transform.Position(), target) <= ArrivalDistance) {
            co_return true;
        }
        transform.SetPosition(
            platform::MoveTowards(transform.Position(), target, _speedFly * platform::Time::FixedDeltaTime()));
        co_await platform::NextPhysicsStep();
    }
}

void Helicopter::StopAttack() {
    // Enough to stop LateUpdate from aiming and ShootAgain from setting the bool again; FlyPoints
    // tests only `dead` and keeps strafing.
    _traking = false;
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool(Shot, false);
    }
    StopTargeting();
}

void Helicopter::Dead() {
    if (dead) {
        return;
    }
    if (Audio::AudioPlayer* sound = _moveSound.get()) {
        sound->Stop();
    }
    // Also when it never flew: no later hit may reach the wreck.
    if (platform::BoxCollider* collider = OwnCollider()) {
        collider->SetEnabled(false);
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetEnabled(false);
    }
    // Set ahead of the stop and the signals, so a listener that leads back here returns at the
    // first check and the reward is fired once.
    dead = true;
    StopAttack();
    SignalsFire(Praise::helicopterDestroyed);
    SpawnParticle();
    if (EnemyCounter* group = enemyCounter.get()) {
        group->RemoveFromList(*this);
    }
    if (HealthBarVehicle* bar = _hpBar.get()) {
        bar->GetGameObject().SetActive(false);
    }
    Decide(Data::DeadData{});
}

void Helicopter::Shooting() {
    if (dead) {
        return;
    }
    for (const platform::Handle<Weapon::EnemyWeapon>& handle : _gun) {
        if (Weapon::EnemyWeapon* gun = handle.get()) {
            gun->Shot();
        }
    }
}

void Helicopter::SpawnParticle() {
    if (platform::ParticleSystem* particles = _spawnExplosionParticles.get()) {
        particles->Play();
    }
}

void Helicopter::CheckContent(platform::ContentChecks& checks) const {
    EnemyBody::CheckContent(checks);
    if (const auto* brain = dynamic_cast<const EnemyBrain*>(_brain.get())) {
        brain->RequireSteps(checks, "_brain",
                            {typeid(Data::AttackData), typeid(Data::DeadData), typeid(Data::GetDamageData)});
    }
    if (_flyPoints.size() < 2) {
        checks.Problem("_flyPoints", "needs two fly points to strafe between");
    }
    // Only the first two entries are flown, so an empty third one is no problem. A list with a
    // single empty entry reports both the short count and that entry.
    for (std::size_t i = 0; i < _flyPoints.size() && i < 2; ++i) {
        if (!_flyPoints[i].alive()) {
            checks.Problem(platform::ContentChecks::Entry("_flyPoints", i), "is required");
        }
    }
    if (!_splineFollower.alive()) {
        checks.Problem("_splineFollower", "is required: the helicopter flies in along its spline");
    }
    if (!_hpBar.alive()) {
        checks.Problem("_hpBar", "is required");
    }
    if (!_shootingController.alive()) {
        checks.Problem("_shootingController", "is required");
    }
    if (!_marker.alive()) {
        checks.Problem("_marker", "is required");
    }
}

}  // namespace Implementations::EnemyControllers
