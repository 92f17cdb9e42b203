/*
 * Registers the kit's single component class under the name "CameraShaker".
 */
#include "platform/kits/shake/ShakeTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/kits/shake/CameraShaker.h"

namespace platform {

void RegisterShakeTypes() { RegisterComponentType<CameraShaker>("CameraShaker"); }

}  // namespace platform
