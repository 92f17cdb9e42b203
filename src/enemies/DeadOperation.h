#pragma once

#include "enemies/IOperation.h"

#include "audio/AudioPlayer.h"

#include "platform/animation/Animator.h"
#include "platform/content/AssetReference.h"
#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/kits/ragdoll/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <vector>

namespace Implementations::EnemyControllers::Operations {

// The death of an enemy: the death sound, the "Dead" animation, the ragdoll
// going limp, its loose ammunition falling off, and its dead look: the dead
// material in place of each listed renderer's material (its slot 0), as a
// shared material, so renderers that are not listed keep theirs.
class DeadOperation final : public IOperation {
public:
    static constexpr float AmmunitionForce = 100.0f;

    static void Describe(platform::TypeSchema<DeadOperation>& schema) {
        schema.Field("_body", &DeadOperation::_body)
            .Field("_ragdoll", &DeadOperation::_ragdoll)
            .Field("_ammunitions", &DeadOperation::_ammunitions)
            .Field("_meshRenderer", &DeadOperation::_meshRenderer)
            .Field("_skinnedMeshRenderer", &DeadOperation::_skinnedMeshRenderer)
            .Field("_deadMaterial", &DeadOperation::_deadMaterial)
            .Field("_dead", &DeadOperation::_dead);
    }

    void Execute(const Data::IEnemyData& data, EnemyBrain& brain) override;
    // Every reference but the optional ones must be authored; renderers to
    // dress need the dead material.
    void CheckContent(platform::ContentChecks& checks) const;

    platform::Handle<platform::Animator> _body;
    platform::Handle<platform::Ragdoll> _ragdoll;  // may be empty
    std::vector<platform::Handle<platform::Rigidbody>> _ammunitions;
    std::vector<platform::Handle<platform::MeshRenderer>> _meshRenderer;
    std::vector<platform::Handle<platform::SkinnedMeshRenderer>> _skinnedMeshRenderer;
    platform::AssetReference _deadMaterial;  // a Material; may be empty when no renderer is listed
    platform::Handle<Audio::AudioPlayer> _dead;

private:
    // Mesh renderers first, then skinned ones. A missing material or renderer
    // is skipped with one log line for the whole look.
    void ShowDeadLook() const;
};

}  // namespace Implementations::EnemyControllers::Operations
