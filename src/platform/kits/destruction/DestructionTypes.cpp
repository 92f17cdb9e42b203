/*
 * Binds each of the kit's three component classes to the name it is registered under; the name is
 * a separate string from the class itself.
 */
#include "platform/kits/destruction/DestructionTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/kits/destruction/DestructionBody.h"
#include "platform/kits/destruction/DestructionBomb.h"
#include "platform/kits/destruction/DestructionGun.h"

namespace platform {

void RegisterDestructionTypes() {
    RegisterComponentType<DestructionBody>("DestructionBody");
    RegisterComponentType<DestructionBomb>("DestructionBomb");
    RegisterComponentType<DestructionGun>("DestructionGun");
}

}  // namespace platform
