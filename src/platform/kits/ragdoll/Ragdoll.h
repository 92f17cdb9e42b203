#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"

#include <vector>

namespace platform {


// A puppet of bones: each bone an object with its own Rigidbody, a capsule
// or box collider (with the bone's own tag, so a hit finds the bone it
// struck) and a Joint to its parent bone. While alive the bones are
// kinematic and follow the animated pose of their transforms; Kill() makes
// them dynamic at once so the body goes limp under gravity, each bone keeping
// the velocity it was moving with. Bones are `_bones` when authored, else
// every Rigidbody below the puppet's object, found when it wakes.
class Ragdoll final : public Component {
public:
    static void Describe(TypeSchema<Ragdoll>& schema);

    void Kill();
    bool IsDead() const { return _dead; }
    // The bones as handles; a destroyed bone reads as null.
    const std::vector<Handle<Rigidbody>>& Bones() const { return _bones; }

    void Awake() override;

private:
    void SetBonesKinematic(bool kinematic);

    std::vector<Handle<Rigidbody>> _bones;
    bool _dead = false;
};

}  // namespace platform
