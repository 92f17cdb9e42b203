#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/MaterialList.h"
#include "platform/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

namespace platform {

// Draws a mesh (a recipe GUID) with one material per slot. It shows while it
// is enabled and its object is active; the window culls it by its world
// bounds. `materials[i]` gives this renderer its own copy of slot i;
// `SetMaterial` and assigning `materials` put shared ones in.
class Renderer : public Component {
public:
    static void Describe(TypeSchema<Renderer>& schema);

    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    AssetReference mesh;
    MaterialList materials;

    // Slot 0, as this renderer's own copy.
    Material& GetMaterial() { return materials[0]; }
    // Puts a shared material in slot 0.
    void SetMaterial(std::shared_ptr<Material> material) { materials.SetShared(0, std::move(material)); }

    // The mesh `mesh` names (built once per GUID), or the one set in code; null when neither.
    std::shared_ptr<const Mesh> GetMesh() const;
    void SetMesh(std::shared_ptr<const Mesh> built);

    bool IsVisible() const { return IsActiveAndEnabled(); }
    // The local-to-world matrix a part follows: the renderer's own for plain
    // meshes; a skinned renderer answers per bone.
    virtual glm::mat4 PartMatrix(int bone) const;
    // The mesh's box in world space (empty at the renderer's position without a mesh).
    Bounds WorldBounds() const;

    // Every visible renderer, in the order they were enabled.
    static const std::vector<Renderer*>& AllVisible();

    void OnEnable() override;
    void OnDisable() override;

protected:
    glm::mat4 ObjectMatrix() const;

private:
    mutable std::shared_ptr<const Mesh> _mesh;
    mutable std::string _meshGuid;  // what _mesh was built from
    bool _meshSetInCode = false;
};

// Box `local` moved by `matrix`, as the axis-aligned box around the result.
Bounds TransformBounds(const glm::mat4& matrix, const Bounds& local);

// Content checks of a renderer: a mesh must be set, and the mesh's material
// slots (and bones, for skinned ones) must lie within the authored lists.
void CheckRenderer(const Json& object, DecodeContext& context);

}  // namespace platform
