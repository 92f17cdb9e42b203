#pragma once

namespace Implementations::DestroyObjects {

// Registers the content types of the breakable props: the prop, its helper,
// the falling pipe and the hideout's enemy mark. Call once at start-up, before any content loads.
void RegisterPropTypes();

}  // namespace Implementations::DestroyObjects
