#pragma once

#include "enemies/EnemyVehicle.h"
#include "enemies/EnemyWeapon.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tasks/Task.h"

#include <string_view>
#include <vector>

namespace Implementations::EnemyControllers {

// An enemy helicopter: flies in along its approach spline, speeding up step
// by step, and at the spline's end strafes back and forth between its first
// two fly points, pausing at each to shoot. The shots and the hits on the
// player come from the animations the strafing starts. Killing it pays its
// reward and raises its destroyed praise at once.
class Helicopter final : public EnemyVehicle {
public:
    using Super = EnemyVehicle;

    static constexpr std::string_view Idle = "IsIdle";
    // One animator bool, "Shooting", is both the attack's shooting mode and
    // the strafe's call to shoot again after each pause: the attack sets it
    // and StopAttack clears it, and after a pause the strafe sets it once
    // more, which brings the shooting back if anything had ended it, and
    // never after StopAttack or death.
    static constexpr std::string_view Shot = "Shooting";
    static constexpr std::string_view Left = "IsLeftFly";
    static constexpr std::string_view Right = "IsRightFly";
    static constexpr float SpeedStep = 0.1f;
    static constexpr int PauseMilliseconds = 2000;
    // A leg is over this close to its fly point.
    static constexpr float ArrivalDistance = 0.5f;

    static void Describe(platform::TypeSchema<Helicopter>& schema);

    // Authored event: the approach, with the rotor sound and the speed ramp.
    // A wreck stays where it fell.
    void StartFly();
    // Authored event at the approach's end: attacks, leaves the spline and
    // starts strafing. Nothing on a wreck.
    void EndPoint();
    void StartMove() override;
    // Ends aiming, shooting and the target test; the strafing goes on.
    void StopAttack() override;
    // Animation event: every gun fires, in order, unless dead.
    void Shooting();
    // Authored event: the explosion effect.
    void SpawnParticle();

    bool IsTraking() const { return _traking; }

    // The steps, parts and the two fly points a helicopter needs.
    void CheckContent(platform::ContentChecks& checks) const;

    void LateUpdate() override;

    // The authored parts; public so code can build a helicopter the way content does.
    float _moveSpeed = 6.9f;
    float _speedFly = 1.0f;
    std::vector<platform::Handle<Weapon::EnemyWeapon>> _gun;
    std::vector<platform::Handle<platform::Transform>> _flyPoints;

private:
    // The strafe's call to shoot again after a pause (see Shot).
    void ShootAgain();
    void Dead() override;
    // The approach speed grows by 0.1 a physics step up to _moveSpeed; it
    // ends when the helicopter dies.
    platform::Task SetSpeed();
    // Pause, leg to the first point, pause, leg to the second, until dead.
    platform::Task FlyPoints();
    // One leg toward `target`; false when it ended because the helicopter died.
    platform::TaskOf<bool> FlyTo(platform::Vector3 target, bool stopWhenDead);
    platform::BoxCollider* OwnCollider();

    platform::Handle<platform::BoxCollider> _collider;
    bool _traking = false;
};

}  // namespace Implementations::EnemyControllers
