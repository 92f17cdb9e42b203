#pragma once

namespace app {

// Registers every type the content pack may name, from the engine's kinds and
// from each area of the game, before any content loads.
void RegisterAllTypes();

}  // namespace app
