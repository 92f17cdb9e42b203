#pragma once

#include "enemies/EnemyData.h"
#include "enemies/IAttribute.h"

#include <typeindex>

namespace Implementations::EnemyControllers {

// An enemy's mind: its stats and the step table that turns a step kind into
// the operation carrying it out.
class IBrain {
public:
    virtual ~IBrain() = default;
    virtual void Initialize() = 0;
    // Runs the operation of data's kind at once; null data does nothing.
    // Throws EnemyBrainError for a kind the step table lacks.
    virtual void Decide(const Data::IEnemyData* data) = 0;
    // The attribute of exactly that class; throws EnemyBrainError when there is none.
    virtual IAttribute& GetAttribute(std::type_index type) = 0;
};

}  // namespace Implementations::EnemyControllers
