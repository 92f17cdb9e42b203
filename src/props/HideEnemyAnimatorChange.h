#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

namespace platform {
class SignalBus;
}

namespace Implementations::DestroyObjects {

// Marks a hideout's hidden enemy in the level. It keeps nothing and does
// nothing: the hideout's helper brings the enemy out.
class HideEnemyAnimatorChange final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<HideEnemyAnimatorChange>& /*schema*/) {}

    void Construct(platform::SignalBus& /*signalBus*/) {}
};

}  // namespace Implementations::DestroyObjects
