#pragma once

// Registers every content type of the asset service with the content
// pipeline: the pooled effect components and the contracts of the types this
// area and the engine provide (effects, plain objects, sound clips). The app
// calls it once at start-up, before any content loads; calling it again
// changes nothing.
void RegisterAssetsTypes();
