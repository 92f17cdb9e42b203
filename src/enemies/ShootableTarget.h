#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Implementations::EnemyControllers {

// A target other than an enemy that a fight group makes shootable while it
// fights (the explosive barrels of the fight spot).
class ShootableTarget {
public:
    virtual ~ShootableTarget() = default;
    virtual void CanShoot(bool canShoot) = 0;

    static ShootableTarget* From(const platform::Handle<platform::Component>& handle) {
        return dynamic_cast<ShootableTarget*>(handle.get());
    }
};

}  // namespace Implementations::EnemyControllers
