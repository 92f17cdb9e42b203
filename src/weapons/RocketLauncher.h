#pragma once

#include "assets/AddressableInstantiateContract.h"
#include "game/Signals.h"
#include "weapons/PhysicsPorts.h"
#include "weapons/Projectile.h"
#include "weapons/Weapons.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <string_view>

namespace Implementations::Weapon {

// The player's second weapon: one pooled rocket at a time, fired at the point
// the camera looks at, with a cooldown between rockets. A press of the rocket
// button switches rocket mode on and plays the launch clip, whose animation
// event calls Shoot; rocket mode goes off 500 ms after the rocket left (also
// when no rocket could be had), and every switch-off runs the cooldown down,
// which the rocket button shows through TimerRocketLauncherSignal. One
// countdown runs at a time.
class RocketLauncher final : public Weapons {
public:
    using Super = Weapons;
    using ProjectileContract = Assets::AddressableInstantiateContract<Projectile>;
    static constexpr std::string_view Shot = "Shot";
    static constexpr float RocketDamage = 10000.0f;
    static constexpr int ModeOffMilliseconds = 500;

    static void Describe(platform::TypeSchema<RocketLauncher>& schema);

    void Construct(ICastQueries& casts);

    void LevelStartedSignalHandler(Game::LevelStartedSignal startedSignal);
    void UseWeapon(Game::RocketButtonSignal signal);
    // Called by the launch clip's animation event.
    void Shoot();
    void ReadyTimer(Game::RocketLauncherActivateSignal signal);

    float Cooldown() const { return _cooldown; }

    void Start() override;
    void OnDisable() override;

    // The fallback aim point must lie beyond a rocket's arrival distance from
    // the muzzle: a rocket sent to the muzzle would blow up on the vehicle.
    void CheckContent(platform::ContentChecks& checks) const;

private:
    platform::Task Launch();
    platform::Task CountDown();
    void Unsubscribe();

    ProjectileContract _projectileContract;
    platform::Handle<platform::Transform> _fakeShootPoint;
    float _cooldownConst = 10.0f;
    float _cooldown = 0.0f;
    ICastQueries* _casts = nullptr;
    bool _subscribed = false;
    bool _countingDown = false;
};

}  // namespace Implementations::Weapon
