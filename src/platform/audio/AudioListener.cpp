/*
 * Puts the listener in the shared list of enabled instances while it is enabled, and reads its
 * position and right axis from its transform on each call.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/EnabledInstances.h"
#include "platform/core/Transform.h"

namespace platform {

AudioListener::~AudioListener() {
    EnabledInstances<AudioListener>::Remove(*this);
}

Vector3 AudioListener::Position() const {
    return GetTransform().Position();
}

Vector3 AudioListener::Right() const {
    return GetTransform().Right();
}

void AudioListener::OnEnable() {
    EnabledInstances<AudioListener>::Add(*this);
}

void AudioListener::OnDisable() {
    EnabledInstances<AudioListener>::Remove(*this);
}

}  // namespace platform
