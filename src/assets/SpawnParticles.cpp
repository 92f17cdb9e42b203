#include "assets/SpawnParticles.h"

#include "platform/core/GameObject.h"
#include "platform/tasks/Waits.h"

namespace Implementations::SpawnObjects {

void SpawnParticles::Describe(platform::TypeSchema<SpawnParticles>& schema) {
    schema.Field("_delay", &SpawnParticles::_delay).Method("Release", &SpawnParticles::Release);
}

void SpawnParticles::Release() { ReleaseOnce(); }

void SpawnParticles::OnEnable() {
    _isReleased = false;
    Execute().Forget();
}

void SpawnParticles::OnDisable() { ReleaseOnce(); }

platform::Task SpawnParticles::Execute() {
    co_await platform::Delay(_delay);
    // Checked against the flag, not against this activation: a lifetime that
    // outlives its activation ends whichever one is running.
    if (!_isReleased) {
        GetGameObject().SetActive(false);
    }
}

void SpawnParticles::ReleaseOnce() {
    if (_isReleased) {
        return;
    }
    _isReleased = true;
    _onReleased.Raise(*this);
}

}  // namespace Implementations::SpawnObjects
