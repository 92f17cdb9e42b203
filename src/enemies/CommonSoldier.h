#pragma once

#include "enemies/EnemyBody.h"
#include "enemies/EnemyWeapon.h"
#include "enemies/ShootingController.h"
#include "game/Signals.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Task.h"

#include <string_view>

namespace Implementations::EnemyControllers {

// The foot soldier: walks to its run point when its group starts, faces the
// player and shoots through two events of its shooting animation. It is hit
// through its bones (double on the head), dies into a ragdoll, pays its
// reward, leaves its group and feeds the player's kill streak, whose praise
// pops up three frames after the kill.
class CommonSoldier final : public EnemyBody {
public:
    using Super = EnemyBody;

    static constexpr std::string_view Falling = "Falling";
    // How long a kill streak waits for the next kill, in milliseconds of game time.
    static constexpr int StreakResetMs = 2000;
    static constexpr int PraiseDelayFrames = 3;

    static void Describe(platform::TypeSchema<CommonSoldier>& schema) {
        schema.Field("_UiMarker", &CommonSoldier::_UiMarker)
            .Field("_shootingController", &CommonSoldier::_shootingController)
            .Field("_weapon", &CommonSoldier::_weapon)
            .Method("Shooting", &CommonSoldier::Shooting)
            .Method("SpawnShootingTrail", &CommonSoldier::SpawnShootingTrail);
    }

    // Runs after the body's own: listens for the player's death.
    void Construct(platform::SignalBus& signalBus);

    void StartMove() override;
    void Attack() override;
    void StopAttack() override;
    // A direct hit kills whatever health is left, and counts as a head kill.
    void GetDamage(int damage, const Data::IEnemyData& data) override;
    void GetDamage(int damage, const Data::IEnemyData& data, bool head, EnemyBone& enemyBone,
                   platform::Vector3 force) override;
    void Fall() override;

    // Animation event: one hit on the player, unless either side is dead.
    void Shooting();
    // Animation event: the gun's flash, tracer and sound, unless dead.
    void SpawnShootingTrail();
    void PlayerDead(Game::PlayerDeadSignal signal);

    bool IsTracking() const { return _tracking; }

    // Everything a soldier's brain is asked for, and its parts.
    void CheckContent(platform::ContentChecks& checks) const;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // For code that builds a soldier without content.
    void SetParts(platform::GameObject* marker, ShootingController* shootingController,
                  Weapon::EnemyWeapon* weapon) {
        _UiMarker = marker;
        _shootingController = shootingController;
        _weapon = weapon;
    }

private:
    // Once per soldier: the kill, its signals and praise, the streak reset.
    platform::Task Dead(bool head);
    platform::Task SignalsFire(bool head);
    void Decide(const Data::IEnemyData& data);
    float Health();

    platform::Handle<platform::GameObject> _UiMarker;
    platform::Handle<ShootingController> _shootingController;
    platform::Handle<Weapon::EnemyWeapon> _weapon;
    bool _tracking = false;
};

}  // namespace Implementations::EnemyControllers
