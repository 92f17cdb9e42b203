#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace platform {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Extrusion };

// One primitive of a mesh recipe, placed by its own position, rotation (Euler
// degrees) and scale. Sizes: a box's `size`; a plane's `size` x and z; a
// sphere's `radius`; a capsule's, cylinder's and cone's `radius` and `height`
// (along y, centred); an extrusion's `outline` (x, y points of a simple
// polygon, any winding) pushed `depth` along z. `segments` sets how round
// round shapes are. `material` is the renderer's material slot the part uses,
// `bone` the bone a skinned renderer moves it with (-1: the renderer itself).
struct MeshPart {
    static void Describe(TypeSchema<MeshPart>& schema);

    MeshShape shape = MeshShape::Box;
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 rotation{0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Vector3 size{1.0f, 1.0f, 1.0f};
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 16;
    std::vector<Vector2> outline;
    float depth = 1.0f;
    // Multiplies the material's colour, so one material serves parts of several shades.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int material = 0;
    int bone = -1;
};

// A mesh described as primitives merged into one, built in memory when it is
// first used (there are no model files). Authored as a configuration asset.
struct MeshRecipe {
    static void Describe(TypeSchema<MeshRecipe>& schema);

    std::vector<MeshPart> parts;

    // How many material slots the parts use (the highest slot plus one).
    int MaterialSlotCount() const;
};

// Registers the recipe types and the shape names with the content loader.
void RegisterMeshRecipeTypes();

}  // namespace platform
