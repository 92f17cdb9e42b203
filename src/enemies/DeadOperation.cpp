#include "enemies/DeadOperation.h"

#include "enemies/PhysicsSeams.h"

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
    if (LimpBody* ragdoll = LimpBody::From(_ragdoll)) {
        ragdoll->Kill();
    }
    for (const auto& handle : std::vector(_ammunitions)) {
        platform::Component* piece = handle.get();
        LoosePiece* loose = LoosePiece::From(handle);
        if (piece == nullptr || loose == nullptr) {
            continue;
        }
        if (animator != nullptr) {
            piece->GetGameObject().SetParent(&animator->GetGameObject(), true);
        }
        loose->SetKinematic(false);
        loose->AddForce(piece->GetTransform().Up() * AmmunitionForce);
    }
}

}  // namespace Implementations::EnemyControllers::Operations
