#pragma once

#include "enemies/EnemyBody.h"
#include "enemies/IOperation.h"

#include "platform/content/ContentChecks.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"

namespace Implementations::EnemyControllers::Operations {

// Arms the enemy's hits on the player with its damage stat and starts the
// shooting animation.
class AttackOperation final : public IOperation {
public:
    static void Describe(platform::TypeSchema<AttackOperation>& schema) {
        schema.Field("_animator", &AttackOperation::_animator)
            .Field("_enemyBody", &AttackOperation::_enemyBody);
    }

    void Execute(const Data::IEnemyData& data, EnemyBrain& brain) override;
    // Every reference but the optional ones must be authored.
    void CheckContent(platform::ContentChecks& checks) const;

    platform::Handle<platform::Animator> _animator;
    platform::Handle<EnemyBody> _enemyBody;
};

}  // namespace Implementations::EnemyControllers::Operations
