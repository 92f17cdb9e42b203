#pragma once

namespace Implementations::Progression {

// Registers every content type of the upgrades and money area: the upgrade
// screen and its buttons, the money label and the upgrade tuning asset. Call
// once at start-up, before any content loads; calling it again changes nothing.
void RegisterProgressionTypes();

}  // namespace Implementations::Progression
