#pragma once

#include "enemies/EnemyBody.h"
#include "enemies/IOperation.h"

#include "audio/AudioPlayer.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"

namespace Implementations::EnemyControllers::Operations {

// Takes the hit the body is processing (its `damage`) off the health and
// plays the hit sound.
class GetDamageOperation final : public IOperation {
public:
    static void Describe(platform::TypeSchema<GetDamageOperation>& schema) {
        schema.Field("_body", &GetDamageOperation::_body)
            .Field("_damage", &GetDamageOperation::_damage);
    }

    void Execute(const Data::IEnemyData& data, EnemyBrain& brain) override;
    // Every reference but the optional ones must be authored.
    void CheckContent(platform::ContentChecks& checks) const;

    platform::Handle<EnemyBody> _body;
    platform::Handle<Audio::AudioPlayer> _damage;
};

}  // namespace Implementations::EnemyControllers::Operations
