#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"

namespace Implementations::EnemyControllers {

// A rigid piece an enemy throws off (ammunition, armour plates): held still
// until it is released, then pushed.
class LoosePiece {
public:
    virtual ~LoosePiece() = default;
    virtual void SetKinematic(bool kinematic) = 0;
    // A force in the engine's default force mode.
    virtual void AddForce(const platform::Vector3& force) = 0;

    static LoosePiece* From(const platform::Handle<platform::Component>& handle) {
        return dynamic_cast<LoosePiece*>(handle.get());
    }
};

// A character's ragdoll: Kill lets it go limp and fall under physics.
class LimpBody {
public:
    virtual ~LimpBody() = default;
    virtual void Kill() = 0;

    static LimpBody* From(const platform::Handle<platform::Component>& handle) {
        return dynamic_cast<LimpBody*>(handle.get());
    }
};

}  // namespace Implementations::EnemyControllers
