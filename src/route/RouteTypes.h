#pragma once

namespace Implementations::Path {

// Registers the route, tutorial and cut-scene runners and their steps for content.
void RegisterRouteTypes();

}  // namespace Implementations::Path
