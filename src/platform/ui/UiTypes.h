#pragma once

namespace platform {

// Registers the UI widgets with the content loader so scenes and templates
// can author them; called once at start-up before content loads.
void RegisterUiTypes();

}  // namespace platform
