#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace Implementations::EnemyControllers {

// The player's vehicle as the enemies see it: where it is, whether it lives,
// its hits, and the kill streak the soldiers keep on it.
class PlayerTarget {
public:
    virtual ~PlayerTarget() = default;

    // The vehicle's component; its object carries the vehicle's transform.
    virtual platform::Component& TargetComponent() = 0;
    platform::Transform& TargetTransform() { return TargetComponent().GetTransform(); }
    virtual bool IsDead() const = 0;
    virtual void GetDamage(float damage) = 0;
    // Soldier kills in the current streak.
    virtual int& KillCount() = 0;
    // A soldier has been killed since the vehicle was created.
    virtual bool& FirstBlood() = 0;

    // The target behind a handle to its component, or null once it is gone.
    static PlayerTarget* From(const platform::Handle<platform::Component>& handle) {
        return dynamic_cast<PlayerTarget*>(handle.get());
    }
};

}  // namespace Implementations::EnemyControllers
