/*
 * Chains one shot together through signals and two fire-and-forget tasks. UseWeapon resets
 * _cooldown and announces rocket mode; Shoot later starts Launch, which fixes the aim, awaits a
 * projectile, sends it off and, after a delay, announces the mode off. This object hears that last
 * signal itself, and ReadyTimer answers it by starting CountDown. The two tasks meet in _cooldown
 * and _countingDown. Both Construct calls must come before Start, because the handlers use the bus
 * without a null test.
 */
#include "weapons/RocketLauncher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tasks/Waits.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

namespace Implementations::Weapon {

void RocketLauncher::Describe(platform::TypeSchema<RocketLauncher>& schema) {
    schema.Field("_projectileContract", &RocketLauncher::_projectileContract)
        .Field("_fakeShootPoint", &RocketLauncher::_fakeShootPoint)
        .Field("_cooldownConst", &RocketLauncher::_cooldownConst)
        .Method("Shoot", &RocketLauncher::Shoot);
}

// The fallback point is required, but a missing muzzle only skips the distance test and is not
// reported here. The bound is inclusive: a point exactly ArrivalDistance from the muzzle is
// reported too.
void RocketLauncher::CheckContent(platform::ContentChecks& checks) const {
    const platform::Transform* fallback = _fakeShootPoint.get();
    const platform::Transform* muzzle = _shootPosition.get();
    if (fallback == nullptr) {
        checks.Problem("_fakeShootPoint", "is required: where a rocket goes when the aim meets nothing");
    } else if (muzzle != nullptr &&
               platform::Distance(fallback->Position(), muzzle->Position()) <= Projectile::ArrivalDistance) {
        checks.Problem("_fakeShootPoint", fmt::format("lies within {} of _shootPosition: a rocket sent there "
                                                      "arrives at once and blows up on the vehicle",
                                                      Projectile::ArrivalDistance));
    }
}

void RocketLauncher::Construct(ICastQueries& casts) { _casts = &casts; }

void RocketLauncher::Start() {
    // The two pointers come from two Construct methods, _signalBus from the one in Weapons and
    // _casts from the one here, so this catches either being left out.
    if (_signalBus == nullptr || _casts == nullptr) {
        throw std::logic_error("RocketLauncher started without its Construct; build it through the container");
    }
    _cooldown = _cooldownConst;
    // The camera is looked up once, here. If none was active then, Launch finds the handle empty
    // and aims at _fakeShootPoint.
    _cameraTransform = FindMainCamera();
    _signalBus->Subscribe<Game::RocketLauncherActivateSignal>(*this, &RocketLauncher::ReadyTimer);
    _signalBus->Subscribe<Game::RocketButtonSignal>(*this, &RocketLauncher::UseWeapon);
    _signalBus->Subscribe<Game::LevelStartedSignal>(*this, &RocketLauncher::LevelStartedSignalHandler);
    _subscribed = true;
}

void RocketLauncher::OnDisable() {
    Unsubscribe();
    // _assetsManager is null until the Construct of Weapons has run, and this method may run
    // before that.
    if (_assetsManager != nullptr) {
        _assetsManager->RevokeAsset(_projectileContract);
    }
}

void RocketLauncher::Unsubscribe() {
    // The flag is set at the end of Start, so a component disabled before it started leaves here
    // without touching a bus pointer that may be null. A second call also ends here.
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    _signalBus->Unsubscribe<Game::RocketLauncherActivateSignal>(*this, &RocketLauncher::ReadyTimer);
    _signalBus->Unsubscribe<Game::RocketButtonSignal>(*this, &RocketLauncher::UseWeapon);
    _signalBus->Unsubscribe<Game::LevelStartedSignal>(*this, &RocketLauncher::LevelStartedSignalHandler);
}

void RocketLauncher::LevelStartedSignalHandler(Game::LevelStartedSignal /*startedSignal*/) {
    // Gives listeners a value before the first shot; after Start that is the full _cooldownConst.
    _signalBus->Fire(Game::TimerRocketLauncherSignal{_cooldown});
}

void RocketLauncher::UseWeapon(Game::RocketButtonSignal signal) {
    if (!signal.pressed) {
        return;
    }
    // A countdown still running is not stopped: its loop reads the same _cooldown and carries on
    // from the full value.
    _cooldown = _cooldownConst;
    _signalBus->Fire(Game::TimerRocketLauncherSignal{_cooldown});
    // ReadyTimer receives this signal as well and ignores it, because the cooldown runs from the
    // switch-off and not from the press.
    _signalBus->Fire(Game::RocketLauncherActivateSignal{true});
    if (platform::Animator* animator = _animator.get()) {
        animator->SetTrigger(Shot);
    }
}

void RocketLauncher::Shoot() { Launch().Forget(); }

platform::Task RocketLauncher::Launch() {
    // The aim is settled before the first co_await, so camera movement while the projectile is
    // being fetched does not shift the target.
    std::optional<CastHit> hit;
    if (const platform::Transform* camera = _cameraTransform.get()) {
        hit = _casts->Raycast(camera->Position(), camera->Forward(), ICastQueries::Infinity,
                              ICastQueries::DefaultCastLayers);
    }
    std::optional<platform::Vector3> target;
    if (hit) {
        target = hit->point;
    } else if (const platform::Transform* fake = _fakeShootPoint.get()) {
        target = fake->Position();
    }
    if (platform::Transform* muzzle = _shootPosition.get(); muzzle != nullptr && target) {
        muzzle->LookAt(*target);
    }
    Projectile* rocket = co_await _assetsManager->GetAsset<Projectile>(_projectileContract);
    // The muzzle is resolved again because its transform may have gone while the task was
    // suspended; the pointer taken before the wait must not be reused.
    platform::Transform* muzzle = _shootPosition.get();
    if (rocket == nullptr || !target || muzzle == nullptr) {
        // Rocket mode must end even when there is nothing to fire.
        platform::LogWarning("{}: no rocket to launch (no projectile, aim point or muzzle); the launch is skipped",
                             GetGameObject().Name());
    } else {
        // The rocket is placed and turned before it is switched on, so it does not come alive at
        // the place where its last use left it.
        rocket->GetTransform().SetPosition(muzzle->Position());
        rocket->GetTransform().SetForward(muzzle->Forward());
        rocket->GetGameObject().SetActive(true);
        rocket->Shot(*target, RocketDamage);
    }
    co_await platform::Delay(ModeOffMilliseconds);
    // Reached from both branches above. Without this signal ReadyTimer would not start the
    // countdown.
    _signalBus->Fire(Game::RocketLauncherActivateSignal{false});
}

void RocketLauncher::ReadyTimer(Game::RocketLauncherActivateSignal signal) {
    if (signal.isActivate || _countingDown) {
        return;
    }
    CountDown().Forget();
}

platform::Task RocketLauncher::CountDown() {
    // The first step takes the caller's frame time; the later ones run inside
    // physics steps and take the step length.
    _countingDown = true;
    // Starting from 0.05 with steps of 0.02, the signals carry 0.03, 0.01 and -0.01, so listeners
    // must accept a last value below zero.
    while (_cooldown > 0.0f) {
        _cooldown -= platform::Time::DeltaTime();
        _signalBus->Fire(Game::TimerRocketLauncherSignal{_cooldown});
        // Leaving before the wait clears _countingDown in the same step as the last signal, so the
        // next switch-off can start a new countdown at once.
        if (_cooldown <= 0.0f) {
            break;
        }
        co_await platform::NextPhysicsStep();
    }
    _countingDown = false;
}

}  // namespace Implementations::Weapon
