/*
 * Ties the recipe structs to the content system: the Describe functions pair JSON keys with
 * members, and RegisterMeshRecipeTypes makes the shape names and both types known. CheckPart hangs
 * on the part's schema and reads raw JSON, so a part built in code does not pass through it and
 * the mesh builder clamps sizes for itself. Some key strings appear both in the checks and in
 * Describe and must change together.
 */
#include "platform/render/MeshRecipe.h"

#include "platform/content/ContainerCodecs.h"
#include "platform/content/DecodeContext.h"
#include "platform/content/TypeRegistration.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

// Sizes that would fold a shape inside out, and slots that no renderer can fill.
void CheckPart(const Json& part, DecodeContext& context) {
    for (const char* key : {"radius", "height", "depth"}) {
        // Values that are not numbers are passed over here; this test is about sign, not type.
        if (part.contains(key) && part[key].is_number() && !(part[key].get<double>() >= 0.0)) {
            const auto scope = context.Enter(key);
            context.Error(std::string(key) + " must not be negative, got " + part[key].dump());
        }
    }
    if (part.contains("size") && part["size"].is_array()) {
        for (const Json& value : part["size"]) {
            if (value.is_number() && !(value.get<double>() >= 0.0)) {
                const auto scope = context.Enter("size");
                context.Error("size must not be negative, got " + part["size"].dump());
                // One error quotes the whole array, so [-1, -2, 1] is reported once, not twice.
                break;
            }
        }
    }
    if (part.contains("material") && part["material"].is_number_integer() && part["material"].get<int>() < 0) {
        const auto scope = context.Enter("material");
        context.Error("material slot must be 0 or more, got " + part["material"].dump());
    }
    // The literal must match the name registered below for MeshShape::Extrusion, or the outline
    // check stops applying.
    if (part.value("shape", "") == "extrusion" &&
        (!part.contains("outline") || !part["outline"].is_array() || part["outline"].size() < 3)) {
        context.Error("an extrusion needs an outline of at least 3 points");
    }
}

}  // namespace

void MeshPart::Describe(TypeSchema<MeshPart>& schema) {
    schema.Field("shape", &MeshPart::shape)
        .Field("position", &MeshPart::position)
        .Field("rotation", &MeshPart::rotation)
        .Field("scale", &MeshPart::scale)
        .Field("size", &MeshPart::size)
        .Field("radius", &MeshPart::radius)
        .Field("height", &MeshPart::height)
        .Field("segments", &MeshPart::segments)
        .Field("outline", &MeshPart::outline)
        .Field("depth", &MeshPart::depth)
        .Field("color", &MeshPart::color)
        .Field("material", &MeshPart::material)
        .Field("bone", &MeshPart::bone)
        .CheckJson(&CheckPart);
}

void MeshRecipe::Describe(TypeSchema<MeshRecipe>& schema) { schema.Field("parts", &MeshRecipe::parts); }

int MeshRecipe::MaterialSlotCount() const {
    int slots = 0;
    for (const MeshPart& part : parts) {
        // Slots 0 and 2 give 3, counting the gap; no parts give 0, which Mesh::Build raises to 1.
        slots = std::max(slots, part.material + 1);
    }
    return slots;
}

void RegisterMeshRecipeTypes() {
    RegisterEnum<MeshShape>("MeshShape", {{"box", MeshShape::Box},
                                          {"sphere", MeshShape::Sphere},
                                          {"capsule", MeshShape::Capsule},
                                          {"cylinder", MeshShape::Cylinder},
                                          {"cone", MeshShape::Cone},
                                          {"plane", MeshShape::Plane},
                                          {"extrusion", MeshShape::Extrusion}});
    RegisterPlainType<MeshPart>("MeshPart");
    RegisterPlainType<MeshRecipe>("MeshRecipe");
}

}  // namespace platform
