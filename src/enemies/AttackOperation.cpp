/*
 * Copies the brain's damage stat to the body, then switches the animator to shooting; CheckContent
 * reports either reference when it is not alive.
 */
#include "enemies/AttackOperation.h"

#include "enemies/DamageDealtAttribute.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyBrain.h"

namespace Implementations::EnemyControllers::Operations {

void AttackOperation::Execute(const Data::IEnemyData& /*data*/, EnemyBrain& brain) {
    const float damageDealt = brain.GetAttribute<DamageDealtAttribute>().damageDealt();
    // The damage goes in before the animation starts, because a soldier's Shooting event deals
    // whatever the body holds, which is 0 until it is set.
    if (EnemyBody* body = _enemyBody.get()) {
        body->SetDamageDealt(damageDealt);
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool("IsShooting", true);
    }
}

void AttackOperation::CheckContent(platform::ContentChecks& checks) const {
    if (!_animator.alive()) {
        checks.Problem("_animator", "is required");
    }
    if (!_enemyBody.alive()) {
        checks.Problem("_enemyBody", "is required");
    }
}

}  // namespace Implementations::EnemyControllers::Operations
