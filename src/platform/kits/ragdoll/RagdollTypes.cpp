/*
 * Registers the kit's single component class under the name "Ragdoll".
 */
#include "platform/kits/ragdoll/RagdollTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/kits/ragdoll/Ragdoll.h"

namespace platform {

void RegisterRagdollTypes() { RegisterComponentType<Ragdoll>("Ragdoll"); }

}  // namespace platform
