/*
 * Switches a set of rigidbodies between kinematic and dynamic as one. Waking settles which bones
 * belong to the puppet, and the one-way `_dead` flag decides their mode.
 */
#include "platform/kits/ragdoll/Ragdoll.h"

#include "platform/core/GameObject.h"

namespace platform {

void Ragdoll::Describe(TypeSchema<Ragdoll>& schema) {
    schema.Field("_bones", &Ragdoll::_bones).Method("Kill", &Ragdoll::Kill);
}

void Ragdoll::Awake() {
    if (_bones.empty()) {
        for (Rigidbody* bone : GetGameObject().GetComponentsInChildren<Rigidbody>(true)) {
            _bones.emplace_back(bone);
        }
    }
    // If Kill() ran before this, `_dead` is already true and the bones found here start out
    // dynamic.
    SetBonesKinematic(!_dead);
}

void Ragdoll::Kill() {
    if (_dead) {
        return;
    }
    _dead = true;
    SetBonesKinematic(false);
}

void Ragdoll::SetBonesKinematic(bool kinematic) {
    for (const Handle<Rigidbody>& bone : _bones) {
        // Handles to destroyed bones are skipped.
        if (Rigidbody* body = bone.get()) {
            // Each bone keeps the velocity the animation moved it with.
            body->SetIsKinematic(kinematic);
            body->WakeUp();
        }
    }
}

}  // namespace platform
