/*
 * Registers the weapon types with the content system under fixed names, split into plain types,
 * components and the asset contracts for Projectile.
 */
#include "weapons/WeaponTypes.h"

#include "assets/ContractRegistration.h"
#include "weapons/ExplosiveObject.h"
#include "weapons/MachineGun.h"
#include "weapons/MachineGunHealper.h"
#include "weapons/OverheatMachineGun.h"
#include "weapons/PlayerProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/RocketLauncher.h"
#include "weapons/TankProjectile.h"

#include "platform/content/TypeRegistration.h"

namespace Implementations::Weapon {

void RegisterWeaponTypes() {
    platform::RegisterPlainType<ExplosiveObject::ZoneSettings>("ZoneSettings");
    // The second template argument registers the type as an IProjectile, the interface through
    // which a Projectile's behaviour is called. A new strategy needs a line of this form.
    platform::RegisterPlainType<PlayerProjectile, IProjectile>("PlayerProjectile");
    platform::RegisterPlainType<TankProjectile, IProjectile>("TankProjectile");
    platform::RegisterComponentType<Projectile>("Projectile");
    // Covers contract fields that hand out a Projectile, such as _projectileContract in
    // RocketLauncher.
    Assets::RegisterInstantiateContracts<Projectile>("Projectile");
    platform::RegisterComponentType<MachineGunHealper>("MachineGunHealper");
    platform::RegisterComponentType<MachineGun>("MachineGun");
    platform::RegisterComponentType<RocketLauncher>("RocketLauncher");
    platform::RegisterComponentType<OverheatMachineGun>("OverheatMachineGun");
    platform::RegisterComponentType<ExplosiveObject>("ExplosiveObject");
}

}  // namespace Implementations::Weapon
