/*
 * Plays the shot sound, the muzzle flash and, if _trail is set, the tracer; an empty handle skips
 * only its own effect.
 */
#include "enemies/EnemyWeapon.h"

namespace Implementations::Weapon {

void EnemyWeapon::Shot() {
    if (Audio::AudioPlayer* sound = _shot.get()) {
        sound->Play();
    }
    if (platform::ParticleSystem* flash = _spawnGunshotParticles.get()) {
        flash->Play();
    }
    if (_trail) {
        if (platform::ParticleSystem* tracer = _spawnTrailParticles.get()) {
            tracer->Play();
        }
    }
}

}  // namespace Implementations::Weapon
