#pragma once

#include "assets/AddressableInstantiateContract.h"
#include "assets/SpawnParticles.h"
#include "game/Signals.h"
#include "player/PlayerController.h"
#include "weapons/KitPorts.h"
#include "weapons/MachineGunHealper.h"
#include "weapons/PhysicsPorts.h"
#include "weapons/Weapons.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/destruction/DestructionGun.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <string_view>

namespace Implementations::Weapon {

// The turret's machine gun: while the aim joystick is held and a target is in
// view (and the gun is neither overheated, nor in rocket mode, nor on a dead
// vehicle) it fires one sphere cast along the camera's axis every "fireRate"
// milliseconds, hands each hit to the hit resolver and plays the per-shot
// effects. It tells every shot with AimAnimationSignal true and the end of
// every burst with false. Its damage per hit is "damage".
class MachineGun final : public Weapons {
public:
    using Super = Weapons;
    using EffectContract = Assets::AddressableInstantiateContract<SpawnObjects::SpawnParticles>;
    static constexpr std::string_view Damage = "damage";
    static constexpr std::string_view FireRate = "fireRate";
    static constexpr std::string_view Shot = "Shooting";
    static constexpr std::string_view RocketShot = "Rocket Active";
    static constexpr std::string_view Idle = "Idle";
    static constexpr int SeedDamage = 25;
    static constexpr int SeedFireRate = 150;
    static constexpr float CastRadius = 0.2f;
    static constexpr platform::LayerMask SecondCastMask = platform::Layers::MaskOf(3);
    static constexpr int ArmMilliseconds = 1500;
    static constexpr int RocketFreeMilliseconds = 500;

    static void Describe(platform::TypeSchema<MachineGun>& schema);

    void Construct(ICastQueries& casts);

    void CanShootSignalHandler(Game::CanShootSignal signal);
    void OverheatSignalHandler(Game::OverheatSignal signal);
    void RocketLauncherActivateSignalHandler(Game::RocketLauncherActivateSignal signal);
    void UpdateStats(Game::LevelStartedSignal signal);
    void FirstEnterSignalHandler(Game::FirstEnterSignal signal);

    int WeaponDamage() const { return _weaponDamage; }
    int ShootingDelay() const { return _shootingDelay; }
    bool IsShooting() const { return _shooting; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Every test of the fire gate but "no loop is running".
    bool CanFire() const;
    platform::Task Shooting();
    void FireOneShot();
    platform::Task SpawnTrail();
    platform::Task SpawnParticle();
    platform::Task ArmLater();
    platform::Task FreeFromRocketMode(std::uint32_t change);
    void Arm();
    void InitWeaponDamage();
    void InitFireRate();
    void Unsubscribe();

    EffectContract _spawnParticles;
    EffectContract _spawnTrailParticles;
    platform::Handle<MachineGunHealper> _machineGunHealper;
    platform::Handle<platform::DestructionGun> _destructionGun;
    platform::Handle<platform::GameObject> _hands;
    platform::Handle<platform::GameObject> _rocketLauncher;
    platform::Handle<platform::Transform> _spawnTrailTransform;
    platform::Handle<Characters::PlayerController> _playerController;
    platform::Handle<platform::ParticleSystem> _shellRepeating;
    int _shootingDelay = 0;
    int _weaponDamage = 0;
    bool _shooting = false;
    bool _canShoot = false;
    bool _rocketLauncherActivate = false;
    bool _overheat = false;

    ICastQueries* _casts = nullptr;
    bool _subscribed = false;
    // Counts rocket-mode changes, so a switch-off's delayed release never
    // undoes a later switch-on.
    std::uint32_t _rocketModeChanges = 0;
};

}  // namespace Implementations::Weapon
