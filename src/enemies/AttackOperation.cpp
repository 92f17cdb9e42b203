#include "enemies/AttackOperation.h"

#include "enemies/DamageDealtAttribute.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyBrain.h"

namespace Implementations::EnemyControllers::Operations {

void AttackOperation::Execute(const Data::IEnemyData& /*data*/, EnemyBrain& brain) {
    const float damageDealt = brain.GetAttribute<DamageDealtAttribute>().damageDealt();
    if (EnemyBody* body = _enemyBody.get()) {
        body->SetDamageDealt(damageDealt);
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool("IsShooting", true);
    }
}

}  // namespace Implementations::EnemyControllers::Operations
