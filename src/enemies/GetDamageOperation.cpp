/*
 * Takes the damage that the body stored before calling the brain off the health attribute, then
 * plays the hit sound; the step data itself is ignored.
 */
#include "enemies/GetDamageOperation.h"

#include "enemies/EnemyBody.h"
#include "enemies/EnemyBrain.h"
#include "enemies/HealthAttribute.h"

namespace Implementations::EnemyControllers::Operations {

void GetDamageOperation::Execute(const Data::IEnemyData& /*data*/, EnemyBrain& brain) {
    HealthAttribute& health = brain.GetAttribute<HealthAttribute>();
    // Without a body there is no amount to subtract, so health stays put while the sound still
    // plays.
    if (EnemyBody* body = _body.get()) {
        health.GetDamage(body->damage);
    }
    if (Audio::AudioPlayer* sound = _damage.get()) {
        sound->Play();
    }
}

void GetDamageOperation::CheckContent(platform::ContentChecks& checks) const {
    if (!_body.alive()) {
        checks.Problem("_body", "is required");
    }
    if (!_damage.alive()) {
        checks.Problem("_damage", "is required");
    }
}

}  // namespace Implementations::EnemyControllers::Operations
