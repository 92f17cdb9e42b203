#pragma once

namespace platform {

// Registers the ragdoll kit's components with the content loader.
void RegisterRagdollTypes();

}  // namespace platform
