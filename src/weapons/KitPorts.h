#pragma once

#include "platform/core/Component.h"

#include <functional>

// What the weapons need of the destruction kit and of the camera shake.
namespace Implementations::Weapon {

// The destruction kit's bomb: pushes the breakable bodies around it.
class IDestructionBomb : public platform::Component {
public:
    virtual void Explode() = 0;
};

// The destruction kit's gun: small impacts along its own axis, once per gun shot.
class IDestructionGun : public platform::Component {
public:
    virtual void Shoot(int shots) = 0;
};

// The one camera shake of a detonation (barrels, rockets, tank shells). The
// camera rig installs what shakes; with nothing installed a shake does nothing.
class ExplosionShake {
public:
    static void Shake();
    // Replaces what Shake calls; an empty function makes it do nothing.
    static void SetShaker(std::function<void()> shaker);

private:
    static std::function<void()>& Shaker();
};

}  // namespace Implementations::Weapon
