#pragma once

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"

namespace Implementations::EnemyControllers {

// The collider a target is seen by: its world-space box.
class ViewBounds {
public:
    virtual ~ViewBounds() = default;
    virtual platform::Bounds WorldBounds() const = 0;
};

}  // namespace Implementations::EnemyControllers
