#include "enemies/DeadOperation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Implementations::EnemyControllers::Operations {

void DeadOperation::Execute(const Data::IEnemyData& /*data*/, EnemyBrain& /*brain*/) {
    if (Audio::AudioPlayer* sound = _dead.get()) {
        sound->Play();
    }
    platform::Animator* animator = _body.get();
    if (animator != nullptr) {
        animator->SetTrigger("Dead");
    }
    if (platform::Ragdoll* ragdoll = _ragdoll.get()) {
        ragdoll->Kill();
    }
    for (const auto& handle : std::vector(_ammunitions)) {
        platform::Rigidbody* piece = handle.get();
        if (piece == nullptr) {
            continue;
        }
        if (animator != nullptr) {
            piece->GetGameObject().SetParent(&animator->GetGameObject(), true);
        }
        piece->SetIsKinematic(false);
        piece->AddForce(piece->GetTransform().Up() * AmmunitionForce);
    }
}

void DeadOperation::CheckContent(platform::ContentChecks& checks) const {
    if (!_body.alive()) {
        checks.Problem("_body", "is required");
    }
    if (!_dead.alive()) {
        checks.Problem("_dead", "is required");
    }
}

}  // namespace Implementations::EnemyControllers::Operations
