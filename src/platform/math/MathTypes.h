#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The engine's vector and rotation types, on GLM storage. The space is
// left-handed: +x right, +y up, +z forward; angles are in degrees.
namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

}  // namespace platform
