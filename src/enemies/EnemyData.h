#pragma once

#include "platform/content/TypeSchema.h"

namespace Implementations::EnemyControllers::Data {

// A step kind: what an enemy's brain is asked to do. Kinds carry no data; the
// brain looks a step up by the kind's class alone, so any value of a kind
// finds the one operation authored under it.
class IEnemyData {
public:
    virtual ~IEnemyData() = default;
};

// Start attacking: the enemy has reached its run point.
struct AttackData final : IEnemyData {
    static void Describe(platform::TypeSchema<AttackData>&) {}
};

// The enemy has died.
struct DeadData final : IEnemyData {
    static void Describe(platform::TypeSchema<DeadData>&) {}
};

// A hit: the body's `damage` holds how much.
struct GetDamageData final : IEnemyData {
    static void Describe(platform::TypeSchema<GetDamageData>&) {}
};

// Stop moving and shooting.
struct IdleData final : IEnemyData {
    static void Describe(platform::TypeSchema<IdleData>&) {}
};

// Walk to the run point.
struct MotionData final : IEnemyData {
    static void Describe(platform::TypeSchema<MotionData>&) {}
};

}  // namespace Implementations::EnemyControllers::Data
