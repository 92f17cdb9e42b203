#pragma once

namespace platform {
class Component;
class Scene;
}  // namespace platform

namespace enemy_testing {

// Spawns the scene's main camera at the origin, looking along +z. Kept apart
// from the physics headers, which declare a world box of their own.
platform::Component& SpawnMainCamera(platform::Scene& scene);

}  // namespace enemy_testing
