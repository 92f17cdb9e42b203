#pragma once

// Registers the debug tools' content types. The app calls it once at
// start-up, before any content loads; calling it again changes nothing.
void RegisterDebugTypes();
