/*
 * Plays out a death in one pass: sound, animation trigger, ragdoll, loose ammunition, then the
 * change of materials. Each part is skipped on its own when its reference is gone, so an
 * incomplete enemy still gets the rest. CheckContent reports the missing required references and
 * leaves out _ragdoll and _ammunitions, which Execute can do without.
 */
#include "enemies/DeadOperation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderAssets.h"

#include <memory>
#include <string>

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
    // Walks a copy, so reparenting or waking a piece cannot upset the loop if it changes
    // _ammunitions.
    for (const auto& handle : std::vector(_ammunitions)) {
        platform::Rigidbody* piece = handle.get();
        if (piece == nullptr) {
            continue;
        }
        // Without an animator the piece keeps its present parent but is still released and pushed.
        if (animator != nullptr) {
            piece->GetGameObject().SetParent(&animator->GetGameObject(), true);
        }
        // Must precede AddForce, which has no effect on a kinematic body. The push follows each
        // piece's own up axis, so pieces turned differently fly in different directions.
        piece->SetIsKinematic(false);
        piece->AddForce(piece->GetTransform().Up() * AmmunitionForce);
    }
    ShowDeadLook();
}

void DeadOperation::ShowDeadLook() const {
    // With no renderer listed there is no material lookup and no warning, so an empty
    // _deadMaterial is accepted here.
    if (_meshRenderer.empty() && _skinnedMeshRenderer.empty()) {
        return;
    }
    // Shared, not copied: every wreck draws with the one dead material, and
    // the material the renderer had stays as it is for everyone else.
    const std::shared_ptr<platform::Material> material = platform::RenderAssets::GetMaterial(_deadMaterial.guid);
    // A missing material counts as one, and so does each missing renderer: no material and one of
    // three renderers gone makes 2, which still logs a single warning.
    int missing = material == nullptr ? 1 : 0;
    // Takes the base Renderer, so both lists follow the same rule. A null renderer is counted even
    // when the material is missing too.
    const auto dress = [&](platform::Renderer* renderer) {
        if (renderer == nullptr) {
            ++missing;
        } else if (material != nullptr) {
            renderer->SetMaterial(material);
        }
    };
    for (const auto& handle : _meshRenderer) {
        dress(handle.get());
    }
    for (const auto& handle : _skinnedMeshRenderer) {
        dress(handle.get());
    }
    if (missing > 0) {
        const platform::Animator* animator = _body.get();
        platform::LogWarning("{}: the dead look is missing its material or a renderer; skipped what is missing",
                             animator != nullptr ? animator->GetGameObject().Name() : std::string("An enemy"));
    }
}

void DeadOperation::CheckContent(platform::ContentChecks& checks) const {
    if (!_body.alive()) {
        checks.Problem("_body", "is required");
    }
    if (!_dead.alive()) {
        checks.Problem("_dead", "is required");
    }
    for (std::size_t i = 0; i < _meshRenderer.size(); ++i) {
        if (!_meshRenderer[i].alive()) {
            checks.Problem(platform::ContentChecks::Entry("_meshRenderer", i), "is required");
        }
    }
    for (std::size_t i = 0; i < _skinnedMeshRenderer.size(); ++i) {
        if (!_skinnedMeshRenderer[i].alive()) {
            checks.Problem(platform::ContentChecks::Entry("_skinnedMeshRenderer", i), "is required");
        }
    }
    // The material is asked for only when a list has entries, matching the early return in
    // ShowDeadLook.
    if (_deadMaterial.Empty() && (!_meshRenderer.empty() || !_skinnedMeshRenderer.empty())) {
        checks.Problem("_deadMaterial", "is required: the listed renderers take it at death");
    }
}

}  // namespace Implementations::EnemyControllers::Operations
