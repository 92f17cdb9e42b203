/*
 * Turns three endings, the particle system's stop report, OnDisable and Release, into one event
 * per activation. All of them go through ReleaseOnce, guarded by _isReleased, which OnEnable
 * re-arms. Awake registers the stop listener and OnDestroy removes it.
 */
#include "assets/SpawnParticlesNoLoop.h"

#include "platform/core/GameObject.h"

namespace Implementations::SpawnObjects {

void SpawnParticlesNoLoop::Describe(platform::TypeSchema<SpawnParticlesNoLoop>& schema) {
    schema.Method("Release", &SpawnParticlesNoLoop::Release);
}

// Passes on the bases alone, so the flag, GUID, event, particle handle and listener id start at
// their defaults; the clone's own Awake sets the last two.
SpawnParticlesNoLoop::SpawnParticlesNoLoop(const SpawnParticlesNoLoop& other)
    : platform::Component(other), Services::Assets::IAssetInstance(other) {}

void SpawnParticlesNoLoop::Release() { ReleaseOnce(); }

void SpawnParticlesNoLoop::Awake() {
    platform::ParticleSystem* particleSystem = GetGameObject().GetComponent<platform::ParticleSystem>();
    if (particleSystem == nullptr) {
        return;
    }
    _particleSystem = particleSystem;
    // Listens for the whole life of the component; the handle keeps a stop
    // that comes after this component is gone from reaching it.
    _stopListener = particleSystem->AddStopListener(
        [self = platform::Handle<SpawnParticlesNoLoop>(this)](platform::ParticleSystem&) {
            if (SpawnParticlesNoLoop* effect = self.get()) {
                effect->ReleaseOnce();
            }
        });
}

void SpawnParticlesNoLoop::OnEnable() { _isReleased = false; }

void SpawnParticlesNoLoop::OnDisable() { ReleaseOnce(); }

void SpawnParticlesNoLoop::OnDestroy() {
    if (platform::ParticleSystem* particleSystem = _particleSystem.get()) {
        particleSystem->RemoveStopListener(_stopListener);
    }
}

void SpawnParticlesNoLoop::ReleaseOnce() {
    if (_isReleased) {
        return;
    }
    // Set before raising, so a handler that disables this object comes back through OnDisable and
    // returns at the check above.
    _isReleased = true;
    _onReleased.Raise(*this);
}

}  // namespace Implementations::SpawnObjects
