#include "enemies/IdleOperation.h"

namespace Implementations::EnemyControllers::Operations {

void IdleOperation::Execute(const Data::IEnemyData& /*data*/, EnemyBrain& /*brain*/) {
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool("IsMoving", false);
        animator->SetBool("IsShooting", false);
    }
}

}  // namespace Implementations::EnemyControllers::Operations
