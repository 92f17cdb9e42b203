#pragma once

namespace Implementations::UI {

// Registers the screen manager's content types: the screens, their
// container and its provider, the UIConfig screen table, and the contracts
// of screens and containers. The app calls it once at start-up, before any
// content loads; calling it again changes nothing.
void RegisterUiScreenTypes();

}  // namespace Implementations::UI
