#pragma once

namespace Implementations::Game {

// Registers every type of the game that content can name (components, plain
// authored objects, installers, configuration assets) with the content
// loader, for cloning and for injection. The app calls it once at start-up,
// before any content loads; calling it again changes nothing.
void RegisterGameTypes();

}  // namespace Implementations::Game
