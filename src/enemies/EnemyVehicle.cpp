/*
 * Carries a hit through a vehicle: GetDamage stores the amount on the body, lets the brain's step
 * take it off the health, lowers the bar, then reads the health back to choose between a hit mark
 * and Dead. StopTargeting and SignalsFire are the shared endings from which Helicopter builds its
 * own stop and death. The brain's health must be set before Start, as the bar takes its full size
 * from it.
 */
#include "enemies/EnemyVehicle.h"

#include "enemies/HealthAttribute.h"

#include "platform/signals/SignalBus.h"

namespace Implementations::EnemyControllers {

void EnemyVehicle::Describe(platform::TypeSchema<EnemyVehicle>& schema) {
    schema.Field("_spawnExplosionParticles", &EnemyVehicle::_spawnExplosionParticles)
        .Field("_hpBar", &EnemyVehicle::_hpBar)
        .Field("_shootingController", &EnemyVehicle::_shootingController)
        .Field("_splineFollower", &EnemyVehicle::_splineFollower)
        .Field("_moveSound", &EnemyVehicle::_moveSound)
        .Field("_marker", &EnemyVehicle::_marker)
        .Method("PlayerDamage", &EnemyVehicle::PlayerDamage);
}

void EnemyVehicle::Construct(platform::SignalBus& signalBus) {
    signalBus.Subscribe<Game::PlayerDeadSignal>(*this, &EnemyVehicle::PlayerDead);
}

void EnemyVehicle::Start() {
    // Health() goes through the brain without a check, so the bar is left alone when there is
    // none.
    if (_brain == nullptr) {
        return;
    }
    if (HealthBarVehicle* bar = _hpBar.get()) {
        bar->SetHealth(Health());
    }
}

void EnemyVehicle::OnDisable() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<Game::PlayerDeadSignal>(*this, &EnemyVehicle::PlayerDead);
    }
}

void EnemyVehicle::Decide(const Data::IEnemyData& data) {
    if (_brain != nullptr) {
        _brain->Decide(&data);
    }
}

float EnemyVehicle::Health() {
    // The unchecked cast rests on GetAttribute's promise to return exactly the class asked for or
    // throw.
    return static_cast<HealthAttribute&>(_brain->GetAttribute(typeid(HealthAttribute))).health();
}

void EnemyVehicle::GetDamage(int hit, const Data::IEnemyData& data) {
    // Must be set before Decide, since the damage step reads the amount from the body, not from
    // `data`. With health 30, a hit of 12 leaves 18 and fires Hit; a further 20 leaves -2 and goes
    // on to Dead.
    damage = static_cast<float>(hit);
    Decide(data);
    if (HealthBarVehicle* bar = _hpBar.get()) {
        bar->UpdateHP(static_cast<float>(hit));
    }
    if (Health() > 0.0f) {
        if (_signalBus != nullptr) {
            _signalBus->Fire(Game::AimShotSignal{Game::AimShotSignal::ShootResult::Hit, {0.0f, 0.0f, 0.0f}});
        }
        return;
    }
    Dead();
}

void EnemyVehicle::PlayerDamage() {
    if (dead) {
        return;
    }
    if (PlayerTarget* player = Player()) {
        player->GetDamage(_damageDealt);
    }
}

void EnemyVehicle::PlayerDead(Game::PlayerDeadSignal /*signal*/) { StopAttack(); }

void EnemyVehicle::StopTargeting() {
    if (ShootingController* controller = _shootingController.get()) {
        controller->Activator(false);
        controller->DisactiveShoot();
        controller->SetEnabled(false);
    }
    if (platform::GameObject* marker = _marker.get()) {
        marker->SetActive(false);
    }
    if (platform::SplineFollower* follower = _splineFollower.get()) {
        follower->SetSpeed(0.0f);
    }
}

void EnemyVehicle::SignalsFire(Game::PraiseIconsSignal::namePraise praise) {
    if (_signalBus == nullptr) {
        return;
    }
    _signalBus->Fire(Game::PraiseIconsSignal{praise});
    _signalBus->Fire(Game::AimShotSignal{Game::AimShotSignal::ShootResult::Kill, {0.0f, 0.0f, 0.0f}});
    _signalBus->Fire(Game::MoneyCounterSignal{_rewardCoins});
}

}  // namespace Implementations::EnemyControllers
