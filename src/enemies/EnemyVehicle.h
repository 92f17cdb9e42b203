#pragma once

#include "audio/AudioPlayer.h"
#include "enemies/EnemyBody.h"
#include "enemies/HealthBarVehicle.h"
#include "enemies/ShootingController.h"
#include "game/Signals.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/render/ParticleSystem.h"

namespace Implementations::EnemyControllers {

// What the enemy car and the helicopter have in common: the health bar, the
// target-visibility test, the marker, the spline they move along, the engine
// or rotor sound and the explosion; how a hit lowers health and bar and kills
// at 0; the hit on the player from their animation events; and stopping when
// the player dies. Each kind says how it dies and what else its stop does.
class EnemyVehicle : public EnemyBody {
public:
    using Super = EnemyBody;

    static void Describe(platform::TypeSchema<EnemyVehicle>& schema);

    // Runs after the body's own: listens for the player's death.
    void Construct(platform::SignalBus& signalBus);

    // Every hit lowers health and the bar, also on a wreck; the hit that
    // empties the health kills (Dead runs once; a wreck's later hits only
    // lower the numbers).
    void GetDamage(int damage, const Data::IEnemyData& data) final;
    // Animation event: one hit on the player, unless the vehicle is dead.
    void PlayerDamage();
    void PlayerDead(Game::PlayerDeadSignal signal);

    // The bar starts full at the health the set-up read.
    void Start() override;
    // Stops listening for the player's death; nothing listens again.
    void OnDisable() override;

    // The authored parts; public so code can build a vehicle the way content does.
    platform::Handle<platform::ParticleSystem> _spawnExplosionParticles;
    platform::Handle<HealthBarVehicle> _hpBar;
    platform::Handle<ShootingController> _shootingController;
    platform::Handle<platform::SplineFollower> _splineFollower;
    platform::Handle<Audio::AudioPlayer> _moveSound;
    platform::Handle<platform::GameObject> _marker;

protected:
    // The death of this kind of vehicle; called by the hit that empties the health.
    virtual void Dead() = 0;

    // The end of every stop: the target test off (a last "not in view" if it
    // had reported one) and switched off, the marker hidden, the spline
    // follower standing still.
    void StopTargeting();
    // The kill's signals, in order: the destroyed praise, the reticle's kill
    // mark, the reward.
    void SignalsFire(Game::PraiseIconsSignal::namePraise praise);
    void Decide(const Data::IEnemyData& data);
    float Health();
};

}  // namespace Implementations::EnemyControllers
