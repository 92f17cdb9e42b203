/*
 * Lets content create the vehicle's controller as a component under the name "PlayerController".
 */
#include "player/PlayerTypes.h"

#include "player/PlayerController.h"

#include "platform/content/TypeRegistration.h"

namespace Implementations::Characters {

void RegisterPlayerTypes() { platform::RegisterComponentType<PlayerController>("PlayerController"); }

}  // namespace Implementations::Characters
