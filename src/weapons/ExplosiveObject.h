#pragma once

#include "audio/AudioPlayer.h"
#include "game/Signals.h"
#include "enemies/ShootingController.h"
#include "weapons/KitPorts.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/kits/destruction/DestructionBomb.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Task.h"

#include <functional>
#include <vector>

namespace Implementations::Weapon {

// An explosive barrel among the enemies of a fight spot. A gun hit, a rocket
// or another barrel's blast sets it off: it shakes the camera, praises
// "explosiveKill", hides, and for 100 ms its trigger sphere is a blast that
// deals 10000 to every soldier and ground vehicle inside and sets off the
// barrels it reaches (helicopters are spared). 4500 ms after the blast the
// barrel's object is switched off. During a fight it is also a target.
//
// Every call of Explosion repeats the whole detonation, also while an earlier
// one is pending; chains end because a spent barrel's box and sphere are off.
class ExplosiveObject final : public platform::Component {
public:
    static constexpr int BlastDamage = 10000;
    static constexpr int BlastMilliseconds = 100;
    static constexpr int SwitchOffMilliseconds = 4400;  // after the blast: 4500 ms in all

    struct ZoneSettings {
        float Radius = 0.0f;
        float ForceFactor = 0.0f;

        static void Describe(platform::TypeSchema<ZoneSettings>& schema) {
            schema.Field("Radius", &ZoneSettings::Radius).Field("ForceFactor", &ZoneSettings::ForceFactor);
        }
    };

    static void Describe(platform::TypeSchema<ExplosiveObject>& schema);

    void Construct(platform::SignalBus& signalBus);

    // Detonates the barrel; always Kill (callers ignore it).
    Game::AimShotSignal::ShootResult Explosion();
    // The blast part of a detonation.
    void RadiusHit(ZoneSettings zoneSettings);
    // Switches the barrel's target test on or off (off also ends its "in view");
    // its fight group calls it as the fight starts and stops.
    void CanShoot(bool can);
    void SpawnParticle();
    // A collider's object entered the blast sphere.
    void OnContact(platform::GameObject& other);

    // Raised at every detonation.
    std::function<void()> OnTriggered;
    const ZoneSettings& Zone() const { return _zoneSettings; }

    // A negative blast radius is no sphere.
    void CheckContent(platform::ContentChecks& checks) const;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Task SwitchOff();
    // Explosion for authored events, which call methods without a result.
    void ExplosionEvent();

    platform::Handle<platform::ParticleSystem> _particleContract;
    ZoneSettings _zoneSettings;
    platform::Color _gizmosColor{1.0f, 0.0f, 0.0f, 1.0f};
    platform::Handle<platform::DestructionBomb> _destructionBomb;
    platform::Handle<EnemyControllers::ShootingController> _shootingController;
    platform::Handle<platform::SphereCollider> _sphereCollider;
    std::vector<platform::Handle<platform::GameObject>> _meshes;
    platform::Handle<Audio::AudioPlayer> _exlosiveAudio;
    // Soldiers' bodies this barrel hit; never cleared, so a soldier is hit once by it.
    std::vector<platform::ObjectId> _cachedHitEnemy;
    platform::SignalBus* _signalBus = nullptr;
    platform::Handle<platform::BoxCollider> _boxCollider;
    bool _missingComponentLogged = false;
};

}  // namespace Implementations::Weapon
