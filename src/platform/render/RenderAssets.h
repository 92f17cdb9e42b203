#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ContentLibrary;
struct MeshRecipe;

// Where renderers find the meshes and materials their GUIDs name: the content
// pack's mesh recipes and materials (configuration assets), each mesh built
// once per recipe GUID and kept for the run; plus what tests and tools add by
// hand. A GUID that names nothing usable gives null and logs once.
class RenderAssets {
public:
    // The pack to read from (null: only added assets). The library must
    // outlive its use here; call with null before it goes.
    static void UseLibrary(ContentLibrary* library);

    static std::shared_ptr<const Mesh> GetMesh(std::string_view guid);
    // The shared material; renderers copy it before they change it.
    static std::shared_ptr<Material> GetMaterial(std::string_view guid);

    static void AddMesh(std::string guid, const MeshRecipe& recipe);
    static void AddMaterial(std::string guid, const Material& material);
    // Forgets every mesh and material (and the library).
    static void Clear();

    // Plain white, for slots without a material.
    static const std::shared_ptr<Material>& DefaultMaterial();
};

}  // namespace platform
