#pragma once

namespace platform {

// Registers the physics components and the physics settings asset with the
// content loader; called once at start-up before content loads.
void RegisterPhysicsTypes();

}  // namespace platform
