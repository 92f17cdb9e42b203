#pragma once

#include "enemies/EnemyData.h"

namespace Implementations::EnemyControllers {

class EnemyBrain;

// What a brain runs for one step kind. Operations are authored inside the
// brain's step table; their references point into their own enemy.
class IOperation {
public:
    virtual ~IOperation() = default;
    virtual void Execute(const Data::IEnemyData& data, EnemyBrain& brain) = 0;
};

}  // namespace Implementations::EnemyControllers
