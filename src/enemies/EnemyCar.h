#pragma once

#include "assets/AddressableInstantiateContract.h"
#include "enemies/EnemyVehicle.h"
#include "enemies/EnemyWeapon.h"
#include "weapons/Projectile.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tasks/Task.h"

#include <string_view>
#include <vector>

namespace Implementations::EnemyControllers {

class EnemyCounter;

// An enemy vehicle on its spline: a plain car that is only a target, an armed
// car ("bbm") whose turret turns to the player and shoots, or a tank, an
// armed car whose every shot also fires a shell. The gun effects and the hits
// on the player come from its authored animation events. A dying car leaves a
// short blast that crushes the soldiers next to it, pays its reward and raises
// its destroyed praise at once.
class EnemyCar final : public EnemyVehicle {
public:
    using Super = EnemyVehicle;
    using ProjectileContract = Assets::AddressableInstantiateContract<Weapon::Projectile>;

    static constexpr std::string_view Move = "IsMoving";
    static constexpr std::string_view CarShot = "IsShooting";
    static constexpr int BlastDamage = 1000;
    // How long the blast sphere stays on after the death, in ms of game time.
    static constexpr int BlastMilliseconds = 250;

    // The blast at death: the sphere's radius and the push handed to the bones it strikes.
    struct ZoneSettings {
        float Radius = 0.0f;
        float ForceFactor = 0.0f;

        static void Describe(platform::TypeSchema<ZoneSettings>& schema) {
            schema.Field("Radius", &ZoneSettings::Radius).Field("ForceFactor", &ZoneSettings::ForceFactor);
        }
    };

    static void Describe(platform::TypeSchema<EnemyCar>& schema);

    // Authored event: drives off along the spline and starts the car's second
    // group. A wreck does not drive, but still starts that group, so the
    // fight never waits for targets nobody woke.
    void CarMove();
    // Makes the car a target; an armed car also aims, shows its marker and shoots.
    void StartMove() override;
    // Silences the engine, ends aiming and the target test, and stops the car where it is.
    void StopAttack() override;
    // Animation event: the turret gun's effects and, for a tank, a shell at the player.
    void Shooting();

    bool IsTracking() const { return _tracking; }
    bool IsBbm() const { return _bbm; }
    bool IsTank() const { return _tank; }

    // The steps and parts each kind of car needs.
    void CheckContent(platform::ContentChecks& checks) const;

    void LateUpdate() override;
    // Also gives the shell contract back.
    void OnDisable() override;
    // Something entered the blast sphere.
    void OnTriggerEnter(platform::Collider& other) override;

    // The authored parts; public so code can build a car the way content does.
    ZoneSettings _zoneSettings;
    platform::Handle<platform::SphereCollider> _sphereCollider;
    platform::Handle<EnemyCounter> _enemyCounter;
    float _moveSpeed = 6.9f;
    bool _bbm = false;
    platform::Handle<Weapon::EnemyWeapon> _gun;
    bool _tank = false;
    ProjectileContract _projectileTank;

private:
    void Dead() override;
    // The explosion; the blast sphere goes off a moment later.
    platform::Task SpawnParticle();
    platform::Task ShootShell();

    // Bodies the blast sphere already struck, each once.
    std::vector<platform::ObjectId> _cachedHitEnemy;
    bool _tracking = false;
};

}  // namespace Implementations::EnemyControllers
