/*
 * Clears both animator flags to put an enemy back to standing, and reports a missing animator when
 * content is checked.
 */
#include "enemies/IdleOperation.h"

namespace Implementations::EnemyControllers::Operations {

void IdleOperation::Execute(const Data::IEnemyData& /*data*/, EnemyBrain& /*brain*/) {
    // An animator that is gone is skipped quietly.
    if (platform::Animator* animator = _animator.get()) {
        animator->SetBool("IsMoving", false);
        animator->SetBool("IsShooting", false);
    }
}

void IdleOperation::CheckContent(platform::ContentChecks& checks) const {
    if (!_animator.alive()) {
        checks.Problem("_animator", "is required");
    }
}

}  // namespace Implementations::EnemyControllers::Operations
