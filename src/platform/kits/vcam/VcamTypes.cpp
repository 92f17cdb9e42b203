/*
 * Makes the virtual camera and the brain that follows it available to content under their class
 * names.
 */
#include "platform/kits/vcam/VcamTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/kits/vcam/CameraBrain.h"
#include "platform/kits/vcam/VirtualCamera.h"

namespace platform {

void RegisterVcamTypes() {
    RegisterComponentType<VirtualCamera>("VirtualCamera");
    RegisterComponentType<CameraBrain>("CameraBrain");
}

}  // namespace platform
