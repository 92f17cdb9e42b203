#pragma once

namespace platform {

// Registers the camera shaker with the content loader; called once at
// start-up before content loads.
void RegisterShakeTypes();

}  // namespace platform
