#pragma once

namespace platform {

// Registers the destruction kit's components with the content loader.
void RegisterDestructionTypes();

}  // namespace platform
