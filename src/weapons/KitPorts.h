#pragma once

#include <functional>

namespace Implementations::Weapon {

// The one camera shake of a detonation (barrels, rockets, tank shells): the
// camera rig's shake unless something else was put in its place.
class ExplosionShake {
public:
    static void Shake();
    // Replaces what Shake calls; an empty function gives the camera rig's shake back.
    static void SetShaker(std::function<void()> shaker);

private:
    static std::function<void()>& Shaker();
};

}  // namespace Implementations::Weapon
