#pragma once

namespace Implementations::EnemyControllers {

// Registers every content type of the enemies area: the bodies, the brain,
// its step kinds, operations and attributes, the soldier's parts, the fight
// groups and the visibility test. Call once at start-up, before any content
// loads; calling it again changes nothing.
void RegisterEnemyTypes();

}  // namespace Implementations::EnemyControllers
