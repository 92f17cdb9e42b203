/*
 * Ties each prop component class to the name it is registered under. The names are plain strings
 * separate from the class identifiers, so renaming a class does not change its registered name.
 */
#include "props/PropTypes.h"

#include "props/DestroyHelper.h"
#include "props/DestroyObject.h"
#include "props/HideEnemyAnimatorChange.h"
#include "props/Pipe.h"

#include "assets/AssetsManager.h"

#include "platform/content/TypeRegistration.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::DestroyObjects {

void RegisterPropTypes() {
    platform::RegisterComponentType<DestroyObject>("DestroyObject");
    platform::RegisterComponentType<DestroyHelper>("DestroyHelper");
    platform::RegisterComponentType<Pipe>("Pipe");
    platform::RegisterComponentType<HideEnemyAnimatorChange>("HideEnemyAnimatorChange");
}

}  // namespace Implementations::DestroyObjects
