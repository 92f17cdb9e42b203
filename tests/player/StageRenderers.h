#pragma once

#include "player/VehicleStage.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"

#include <string>

// Real renderers on the vehicle stage, reading the stage's meshes and
// materials. Apart from VehicleStage.h: the renderer's headers and the physics
// ones (the weapons' stage) each define the engine's box type.
namespace vehicle_testing {

// Points the renderers at a stage's content for as long as it lives.
class StageRenderAssets {
public:
    explicit StageRenderAssets(Stage& stage) { platform::RenderAssets::UseLibrary(stage.library.get()); }
    ~StageRenderAssets() { platform::RenderAssets::Clear(); }
    StageRenderAssets(const StageRenderAssets&) = delete;
    StageRenderAssets& operator=(const StageRenderAssets&) = delete;
};

// A renderer on the stage's test mesh: a body in slot 0 and a glow in slot 1
// (`slots` 1 leaves the glow out).
inline std::string TestRenderer(int slots = 2) {
    return slots == 1 ? R"({"type": "MeshRenderer", "mesh": "one-slot", "materials": ["paint"]})"
                      : R"({"type": "MeshRenderer", "mesh": "two-slots", "materials": ["paint", "glow"]})";
}

// The stage's material whose shared instance one slot of the renderer draws
// with; "own" for a renderer's own copy.
inline std::string SlotMaterialName(platform::Renderer& renderer, std::size_t slot) {
    for (const char* material : {"paint", "glow", "smoke-body", "fire-body", "smoke-gun", "fire-gun"}) {
        if (renderer.materials.SharedMaterial(slot) == platform::RenderAssets::GetMaterial(material)) {
            return material;
        }
    }
    return "own";
}

// The stage's material that every slot of the renderer draws with; "mixed"
// when the slots differ.
inline std::string MaterialName(platform::Renderer& renderer) {
    std::string found;
    for (std::size_t slot = 0; slot < renderer.materials.size(); ++slot) {
        std::string name = SlotMaterialName(renderer, slot);
        if (!found.empty() && found != name) {
            return "mixed";
        }
        found = name;
    }
    return found;
}

}  // namespace vehicle_testing
