#pragma once

#include "audio/AudioPlayer.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleSystem.h"

namespace Implementations::Weapon {

// The look and sound of an enemy's gun going off: the shot sound, the muzzle
// flash and, when authored so, the tracer. It deals no damage.
class EnemyWeapon final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<EnemyWeapon>& schema) {
        schema.Field("_spawnGunshotParticles", &EnemyWeapon::_spawnGunshotParticles)
            .Field("_spawnTrailParticles", &EnemyWeapon::_spawnTrailParticles)
            .Field("_shot", &EnemyWeapon::_shot)
            .Field("_trail", &EnemyWeapon::_trail)
            .Method("Shot", &EnemyWeapon::Shot);
    }

    void Shot();

    platform::Handle<platform::ParticleSystem> _spawnGunshotParticles;
    platform::Handle<platform::ParticleSystem> _spawnTrailParticles;
    platform::Handle<Audio::AudioPlayer> _shot;
    bool _trail = true;
};

}  // namespace Implementations::Weapon
