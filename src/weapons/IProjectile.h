#pragma once

#include "platform/math/MathTypes.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace Implementations::Weapon {

class Projectile;

// How a projectile flies and what it does when it arrives. One strategy
// object serves every flight of its pooled projectile, so Shot resets what
// belongs to a flight.
class IProjectile {
public:
    virtual ~IProjectile() = default;

    // Starts a flight of `projectile` to `target`; its first step is taken at once.
    virtual void Shot(Projectile& projectile, platform::Vector3 target, float damage) = 0;
    // Detonates, at most once per flight (arrival or leaving the height band).
    virtual void Activate() = 0;
    // The projectile's trigger touched the object of another collider.
    virtual void OnContact(platform::GameObject& other) = 0;
    // The projectile's object was switched off.
    virtual void Dispose() = 0;
    // The projectile was handed out for a new use: refresh what the strategy reaches.
    virtual void Obtained() {}

protected:
    IProjectile() = default;
    IProjectile(const IProjectile&) = default;
    IProjectile& operator=(const IProjectile&) = default;
};

}  // namespace Implementations::Weapon
