#pragma once

namespace Implementations::Weapon {

// Registers every content type of the weapons: the machine gun and its hit
// resolver, the heat model, the rocket launcher, the projectile and its
// strategies, and the explosive barrel. Call once at start-up, before any
// content loads; calling it again changes nothing.
void RegisterWeaponTypes();

}  // namespace Implementations::Weapon
