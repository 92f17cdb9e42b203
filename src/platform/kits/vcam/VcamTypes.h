#pragma once

namespace platform {

// Registers the virtual cameras and the camera brain with the content
// loader; called once at start-up before content loads.
void RegisterVcamTypes();

}  // namespace platform
