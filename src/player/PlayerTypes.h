#pragma once

namespace Implementations::Characters {

// Registers every content type of the player's vehicle. Call once at start-up,
// before any content loads; calling it again changes nothing.
void RegisterPlayerTypes();

}  // namespace Implementations::Characters
