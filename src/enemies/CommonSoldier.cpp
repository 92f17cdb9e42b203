/*
 * Turns game calls, animation events and the player-death signal into decisions for the soldier's
 * brain, plus effects of its own. Both GetDamage overloads can lead to Dead, whose dead flag lets
 * one death through and also silences the animation events. Dead counts the kill on the player,
 * starts SignalsFire, stops the attack, asks for the death step, leaves the group and then waits
 * to end the streak. The kill count lives on the player, so all soldiers share it, and it must be
 * raised before the praise reads it.
 */
#include "enemies/CommonSoldier.h"

#include "enemies/EnemyBone.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyBrainError.h"
#include "enemies/EnemyCounter.h"
#include "enemies/HealthAttribute.h"
#include "enemies/MotionSpeedAttribute.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Waits.h"

namespace Implementations::EnemyControllers {

namespace {

using Praise = Game::PraiseIconsSignal::namePraise;
using ShootResult = Game::AimShotSignal::ShootResult;

}  // namespace

// OnDisable unsubscribes through _signalBus, which the base Construct stores, so that one has to
// run as well.
void CommonSoldier::Construct(platform::SignalBus& signalBus) {
    signalBus.Subscribe<Game::PlayerDeadSignal>(*this, &CommonSoldier::PlayerDead);
}

void CommonSoldier::Start() {
    // Without an animator nothing is drawn, so such a soldier does not advance the random sequence
    // for the others.
    if (platform::Animator* animator = _animator.get()) {
        // Drawn in this order, so a seeded run gives every soldier the same offsets.
        const float shoot = platform::Random::Range(0.0f, 1.0f);
        const float idle = platform::Random::Range(0.0f, 1.0f);
        const float run = platform::Random::Range(0.0f, 1.0f);
        const float reload = platform::Random::Range(0.0f, 0.5f);
        animator->SetFloat("shootOffset", shoot);
        animator->SetFloat("idleOffset", idle);
        animator->SetFloat("runOffset", run);
        animator->SetFloat("reloadOffset", reload);
    }
}

void CommonSoldier::LateUpdate() {
    if (!_tracking) {
        return;
    }
    if (PlayerTarget* player = Player()) {
        GetTransform().LookAt(player->TargetTransform());
    }
}

void CommonSoldier::OnDisable() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<Game::PlayerDeadSignal>(*this, &CommonSoldier::PlayerDead);
    }
}

void CommonSoldier::Decide(const Data::IEnemyData& data) {
    if (_brain != nullptr) {
        // The data is often a temporary of the caller that ends with the call, so a step must not
        // hold on to this pointer.
        _brain->Decide(&data);
    }
}

float CommonSoldier::Health() {
    // Callers need a brain in place. The cast relies on GetAttribute returning an object of the
    // class it was asked for.
    return static_cast<HealthAttribute&>(_brain->GetAttribute(typeid(HealthAttribute))).health();
}

void CommonSoldier::StartMove() {
    if (ShootingController* controller = _shootingController.get()) {
        controller->Activator(true);
    }
    Decide(Data::MotionData{});
    if (platform::GameObject* marker = _UiMarker.get()) {
        marker->SetActive(true);
    }
}

void CommonSoldier::Attack() {
    Decide(Data::AttackData{});
    // tracking is the authored setting and _tracking the running state that LateUpdate reads; with
    // tracking off the soldier attacks without turning to the player.
    if (tracking) {
        _tracking = true;
    }
}

void CommonSoldier::StopAttack() {
    if (ShootingController* controller = _shootingController.get()) {
        controller->Activator(false);
        controller->DisactiveShoot();
        controller->SetEnabled(false);
    }
    Decide(Data::IdleData{});
    _tracking = false;
    if (platform::GameObject* marker = _UiMarker.get()) {
        marker->SetActive(false);
    }
}

void CommonSoldier::GetDamage(int hit, const Data::IEnemyData& data) {
    damage = static_cast<float>(hit);
    Decide(data);
    Dead(true).Forget();
}

void CommonSoldier::GetDamage(int hit, const Data::IEnemyData& data, bool head,
                              EnemyBone& enemyBone, platform::Vector3 force) {
    damage = static_cast<float>(hit);
    Decide(data);
    // Nothing in this method subtracts the hit, so health is read only after the brain has handled
    // it. Exactly 0 counts as killed.
    if (Health() > 0.0f) {
        if (_signalBus != nullptr) {
            _signalBus->Fire(Game::AimShotSignal{ShootResult::Hit, {0.0f, 0.0f, 0.0f}});
        }
        return;
    }
    Dead(head).Forget();
    // Also on a soldier that was already dead: its bones still take the push.
    enemyBone.AddDirectionForce(force).Forget();
}

void CommonSoldier::Fall() {
    if (platform::Animator* animator = _animator.get()) {
        animator->SetTrigger(Falling);
    }
}

void CommonSoldier::Shooting() {
    if (dead) {
        return;
    }
    PlayerTarget* player = Player();
    if (player == nullptr || player->IsDead()) {
        return;
    }
    // _damageDealt stays 0 until SetDamageDealt is called, which AttackOperation does when the
    // attack begins.
    player->GetDamage(_damageDealt);
}

void CommonSoldier::SpawnShootingTrail() {
    if (dead) {
        return;
    }
    if (Weapon::EnemyWeapon* weapon = _weapon.get()) {
        weapon->Shot();
    }
}

void CommonSoldier::PlayerDead(Game::PlayerDeadSignal /*signal*/) {
    // The player's death reaches every soldier; one authored without an idle
    // step must not cut the delivery short for the rest.
    try {
        StopAttack();
    } catch (const EnemyBrainError& error) {
        platform::LogError("Soldier {} could not stop attacking: {}", GetGameObject().Name(),
                           error.what());
    }
}

platform::Task CommonSoldier::Dead(bool head) {
    if (dead) {
        co_return;
    }
    // Set before the wait below, so a hit that arrives during those 2 seconds returns at the check
    // above and pays no second reward.
    dead = true;
    int killCount = 0;
    if (PlayerTarget* player = Player()) {
        killCount = ++player->KillCount();
    }
    // Not awaited, or the praise delay would hold up the stop and the death step by three frames.
    SignalsFire(head).Forget();
    StopAttack();
    // Has to follow StopAttack, whose idle decision would otherwise reach the brain after the
    // death one.
    Decide(Data::DeadData{});
    if (EnemyCounter* counter = enemyCounter.get()) {
        counter->RemoveFromList(*this);
    }
    // Kills at 0 s and 1.5 s: the first wakes at 2 s holding 1, finds 2 and leaves the count
    // alone; the second wakes at 3.5 s holding 2, finds 2 and resets it to 0.
    co_await platform::Delay(StreakResetMs);
    // Every kill in between restarts the wait: the streak ends 2 s after the last one.
    if (PlayerTarget* player = Player();
        player != nullptr && player->KillCount() == killCount) {
        player->KillCount() = 0;
    }
}

platform::Task CommonSoldier::SignalsFire(bool head) {
    if (_signalBus == nullptr) {
        co_return;
    }
    // The kill and the reward go out before any wait; only the praise is delayed.
    _signalBus->Fire(Game::AimShotSignal{ShootResult::Kill, {0.0f, 0.0f, 0.0f}});
    _signalBus->Fire(Game::MoneyCounterSignal{_rewardCoins});
    for (int frame = 0; frame < PraiseDelayFrames; ++frame) {
        co_await platform::NextFrame();
    }
    // Looked up after the wait, since the player's vehicle may have gone during those frames.
    PlayerTarget* player = Player();
    if (player == nullptr) {
        co_return;
    }
    if (!player->FirstBlood()) {
        player->FirstBlood() = true;
        _signalBus->Fire(Game::PraiseIconsSignal{Praise::firstBlood});
        // The first kill gets this praise alone, even when it was a head shot.
        co_return;
    }
    // Read now, not at the kill: kills within these frames share one count.
    const int killCount = player->KillCount();
    // The streak outranks the head shot: a head kill that reads 3 fires tripleKill, not headShot.
    // With first blood already given, two kills one frame apart both read 2, so doubleKill fires
    // twice.
    if (killCount >= 4) {
        _signalBus->Fire(Game::PraiseIconsSignal{Praise::rampage});
    } else if (killCount == 2) {
        _signalBus->Fire(Game::PraiseIconsSignal{Praise::doubleKill});
    } else if (killCount == 3) {
        _signalBus->Fire(Game::PraiseIconsSignal{Praise::tripleKill});
    } else if (head) {
        _signalBus->Fire(Game::PraiseIconsSignal{Praise::headShot});
    }
}

void CommonSoldier::CheckContent(platform::ContentChecks& checks) const {
    EnemyBody::CheckContent(checks);
    // The base check has already reported a brain that fails this cast, so it is skipped here
    // without a second problem.
    if (const auto* brain = dynamic_cast<const EnemyBrain*>(_brain.get())) {
        brain->RequireSteps(
            checks, "_brain",
            {typeid(Data::AttackData), typeid(Data::DeadData), typeid(Data::GetDamageData),
             typeid(Data::IdleData), typeid(Data::MotionData)});
        brain->RequireAttributes(checks, "_brain", {typeid(MotionSpeedAttribute)});
    }
    if (!_shootingController.alive()) {
        checks.Problem("_shootingController", "is required");
    }
    if (!_weapon.alive()) {
        checks.Problem("_weapon", "is required");
    }
}

}  // namespace Implementations::EnemyControllers
