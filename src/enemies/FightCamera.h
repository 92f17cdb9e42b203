#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <string_view>

namespace Implementations::EnemyControllers {

// The camera rig as a fight group sees it: the point its fight mode turns the
// turret toward, and its mode switch.
class FightCamera {
public:
    virtual ~FightCamera() = default;

    virtual void SetTargetLook(platform::Handle<platform::Transform> targetLook) = 0;
    // True while the rig is in its tutorial mode, which a fight must not leave.
    virtual bool InTutorialMode() const = 0;
    virtual void SetBehavior(std::string_view key) = 0;

    static FightCamera* From(const platform::Handle<platform::Component>& handle) {
        return dynamic_cast<FightCamera*>(handle.get());
    }
};

}  // namespace Implementations::EnemyControllers
