#pragma once

namespace Implementations::UI {

// Registers the in-level display's content types: the display root and its
// widgets. The app calls it once at start-up, before any content loads;
// calling it again changes nothing.
void RegisterHudTypes();

}  // namespace Implementations::UI
