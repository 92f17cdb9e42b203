/*
 * Sends an explosion's camera shake to a replaceable function, or to CameraShakeEvent while none
 * is set.
 */
#include "weapons/KitPorts.h"

#include "camera/CameraShakeEvent.h"

#include <utility>

namespace Implementations::Weapon {

void ExplosionShake::Shake() {
    if (const auto& shaker = Shaker()) {
        shaker();
    } else {
        CameraShakeEvent::Shake();
    }
}

void ExplosionShake::SetShaker(std::function<void()> shaker) { Shaker() = std::move(shaker); }

// One function shared by the whole program, built empty at the first call, so it is ready whenever
// SetShaker or Shake first runs.
std::function<void()>& ExplosionShake::Shaker() {
    static std::function<void()> shaker;
    return shaker;
}

}  // namespace Implementations::Weapon
