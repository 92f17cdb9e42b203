#pragma once

namespace platform {

// Registers the spline kit's components and authored types with the content
// loader; called once at start-up before content loads.
void RegisterSplineTypes();

}  // namespace platform
