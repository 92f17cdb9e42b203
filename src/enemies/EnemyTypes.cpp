/*
 * Makes the enemies area known to the content system in one pass, pairing each class with the text
 * name it is registered under. Value-like classes go in through RegisterPlainType, mostly with the
 * interface they are handled by, while the parts of game objects go in through
 * RegisterComponentType. The function keeps no state of its own; the fields and methods of a class
 * come from that class's own Describe.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/AnimationEventsHandler.h"
#include "enemies/Armor.h"
#include "enemies/AttackOperation.h"
#include "enemies/AttributesContainer.h"
#include "enemies/CommonSoldier.h"
#include "enemies/DamageDealtAttribute.h"
#include "enemies/DeadOperation.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyBone.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyCar.h"
#include "enemies/EnemyCounter.h"
#include "enemies/EnemyData.h"
#include "enemies/EnemyWeapon.h"
#include "enemies/GetDamageOperation.h"
#include "enemies/HealthBarVehicle.h"
#include "enemies/Helicopter.h"
#include "enemies/HealthAttribute.h"
#include "enemies/IdleOperation.h"
#include "enemies/MotionOperation.h"
#include "enemies/MotionSpeedAttribute.h"
#include "enemies/ShootingController.h"

#include "assets/AssetsManager.h"
#include "game/LevelResultLatch.h"
#include "game/SaveManager.h"
#include "progression/ProgressionManager.h"

#include "platform/content/TypeRegistration.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::EnemyControllers {

void RegisterEnemyTypes() {
    using namespace Data;
    using namespace Operations;
    // Step kinds have an empty Describe: the class itself is the whole message, as the brain picks
    // the operation by it.
    platform::RegisterPlainType<AttackData, IEnemyData>("AttackData");
    platform::RegisterPlainType<DeadData, IEnemyData>("DeadData");
    platform::RegisterPlainType<GetDamageData, IEnemyData>("GetDamageData");
    platform::RegisterPlainType<IdleData, IEnemyData>("IdleData");
    platform::RegisterPlainType<MotionData, IEnemyData>("MotionData");

    // With IOperation as the base, a caller can run one of these through Execute without knowing
    // its class.
    platform::RegisterPlainType<AttackOperation, IOperation>("AttackOperation");
    platform::RegisterPlainType<DeadOperation, IOperation>("DeadOperation");
    platform::RegisterPlainType<GetDamageOperation, IOperation>("GetDamageOperation");
    platform::RegisterPlainType<IdleOperation, IOperation>("IdleOperation");
    platform::RegisterPlainType<MotionOperation, IOperation>("MotionOperation");

    platform::RegisterPlainType<HealthAttribute, IAttribute>("HealthAttribute");
    platform::RegisterPlainType<DamageDealtAttribute, IAttribute>("DamageDealtAttribute");
    platform::RegisterPlainType<MotionSpeedAttribute, IAttribute>("MotionSpeedAttribute");
    platform::RegisterPlainType<AttributesContainer>("AttributesContainer");
    // Helicopter's content check casts its brain back to EnemyBrain to ask for the steps it
    // requires.
    platform::RegisterPlainType<EnemyBrain, IBrain>("EnemyBrain");

    platform::RegisterComponentType<EnemyBody>("EnemyBody");
    platform::RegisterComponentType<CommonSoldier>("CommonSoldier");
    platform::RegisterComponentType<EnemyBone>("EnemyBone");
    platform::RegisterComponentType<Armor>("Armor");
    platform::RegisterComponentType<Weapon::EnemyWeapon>("EnemyWeapon");
    platform::RegisterComponentType<EnemyCounter>("EnemyCounter");
    platform::RegisterComponentType<ShootingController>(
        "ShootingController");
    platform::RegisterComponentType<AnimationEventsHandler>("AnimationEventsHandler");
    // A type nested in EnemyCar; its registered name is not its C++ name, so renaming one does not
    // rename the other.
    platform::RegisterPlainType<EnemyCar::ZoneSettings>("CarZoneSettings");
    platform::RegisterComponentType<EnemyCar>("EnemyCar");
    // EnemyVehicle, the shared base of car and helicopter, has no entry: its pure virtual Dead
    // makes it abstract, so only the concrete kinds can be created.
    platform::RegisterComponentType<Helicopter>("Helicopter");
    platform::RegisterComponentType<HealthBarVehicle>("HealthBarVehicle");
}

}  // namespace Implementations::EnemyControllers
