#pragma once

namespace platform {

// Registers the rendering components with the content loader; called once at
// start-up before content loads.
void RegisterRenderTypes();

}  // namespace platform
