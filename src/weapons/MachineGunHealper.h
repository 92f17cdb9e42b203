#pragma once

#include "assets/AddressableInstantiateContract.h"
#include "assets/AssetsManager.h"
#include "assets/SpawnParticles.h"
#include "weapons/PhysicsPorts.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/tasks/Task.h"

namespace Implementations::Weapon {

// Resolves one machine-gun hit by the tag of the collider that was hit: deals
// the damage to the right kind of target and puts the matching impact effect
// at the hit point. A tagged collider without its component is logged once
// and takes the dust, like scenery.
class MachineGunHealper final : public platform::Component {
public:
    using EffectContract = Assets::AddressableInstantiateContract<SpawnObjects::SpawnParticles>;
    static constexpr float BonePush = 2.5f;

    static void Describe(platform::TypeSchema<MachineGunHealper>& schema);

    void Construct(Assets::AssetsManager& assetsManager);

    void Hit(const CastHit& hit, int damage);

    void OnDisable() override;

private:
    platform::Task SpawnBlood(platform::Vector3 point);
    platform::Task SpawnSparks(platform::Vector3 point);
    platform::Task SpawnDust(platform::Vector3 point);
    // Obtains an effect through the contract and shows it at the point; false when none came.
    platform::TaskOf<bool> SpawnAt(EffectContract& contract, platform::Vector3 point);
    void MissingComponent(const platform::GameObject& object);

    EffectContract _spawnDustParticles;
    EffectContract _spawnSparksParticles;
    EffectContract _rockHitAudio;
    EffectContract _spawnBloodParticles;
    Assets::AssetsManager* _assetsManager = nullptr;
    bool _missingComponentLogged = false;
};

}  // namespace Implementations::Weapon
