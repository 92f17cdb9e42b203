#pragma once

#include "enemies/IOperation.h"

#include "audio/AudioPlayer.h"

#include "platform/content/ContentChecks.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/kits/ragdoll/Ragdoll.h"
#include "platform/physics/Rigidbody.h"

#include <vector>

namespace Implementations::EnemyControllers::Operations {

// The death of an enemy: the death sound, the "Dead" animation, the ragdoll
// going limp, and its loose ammunition falling off.
class DeadOperation final : public IOperation {
public:
    static constexpr float AmmunitionForce = 100.0f;

    static void Describe(platform::TypeSchema<DeadOperation>& schema) {
        schema.Field("_body", &DeadOperation::_body)
            .Field("_ragdoll", &DeadOperation::_ragdoll)
            .Field("_ammunitions", &DeadOperation::_ammunitions)
            .Field("_dead", &DeadOperation::_dead);
    }

    void Execute(const Data::IEnemyData& data, EnemyBrain& brain) override;
    // Every reference but the optional ones must be authored.
    void CheckContent(platform::ContentChecks& checks) const;

    platform::Handle<platform::Animator> _body;
    platform::Handle<platform::Ragdoll> _ragdoll;  // may be empty
    std::vector<platform::Handle<platform::Rigidbody>> _ammunitions;
    platform::Handle<Audio::AudioPlayer> _dead;
};

}  // namespace Implementations::EnemyControllers::Operations
