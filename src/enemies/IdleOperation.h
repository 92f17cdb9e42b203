#pragma once

#include "enemies/IOperation.h"

#include "platform/content/ContentChecks.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"

namespace Implementations::EnemyControllers::Operations {

// Back to standing: neither moving nor shooting.
class IdleOperation final : public IOperation {
public:
    static void Describe(platform::TypeSchema<IdleOperation>& schema) {
        schema.Field("_animator", &IdleOperation::_animator);
    }

    void Execute(const Data::IEnemyData& data, EnemyBrain& brain) override;
    // Every reference but the optional ones must be authored.
    void CheckContent(platform::ContentChecks& checks) const;

    platform::Handle<platform::Animator> _animator;
};

}  // namespace Implementations::EnemyControllers::Operations
