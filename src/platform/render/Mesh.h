#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct MeshRecipe;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Color color;
};

// The triangles of one material slot: a range of the index list.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangles ready to draw, in the renderer's local space, grouped by material
// slot, each wound so that (b - a) x (c - a) points out of the surface. A skinned mesh also keeps, per bone, the range of vertices it moves.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    // Builds the recipe's parts into one mesh. Degenerate sizes give empty
    // parts, never NaN; segment counts are held to 3..64. A recipe with
    // round parts also gets its coarser details (see ForScale).
    static std::shared_ptr<Mesh> FromRecipe(const MeshRecipe& recipe);

    // How far, in local units, the outline of this mesh's round parts lies
    // inside the true curve at most (0 for meshes of flat parts only).
    float RoundingError() const { return _roundingError; }
    // The same parts, slots and bones built with fewer segments on round
    // parts, finest first, for drawing a mesh that is small on screen.
    const std::vector<std::shared_ptr<const Mesh>>& CoarserDetails() const { return _coarser; }
    // The coarsest of this mesh and its details whose rounding error stays
    // within `tolerance` pixels when one local unit covers `pixelsPerUnit`.
    const Mesh& ForScale(float pixelsPerUnit, float tolerance) const;

    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    // One entry per material slot, slot order.
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
    std::size_t TriangleCount() const { return _indices.size() / 3; }
    const Bounds& LocalBounds() const { return _bounds; }

    // The triangles each part contributes, in recipe order, with the bone it follows.
    struct PartRange {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        int slot = 0;
        int bone = -1;
        Bounds bounds;  // in the space the part follows
    };
    const std::vector<PartRange>& Parts() const { return _parts; }
    // Whether any part follows a bone.
    bool IsSkinned() const { return _skinned; }

private:
    static std::shared_ptr<Mesh> Build(const MeshRecipe& recipe);
    void FaceOutward();

    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    std::vector<PartRange> _parts;
    Bounds _bounds;
    bool _skinned = false;
    float _roundingError = 0.0f;
    std::vector<std::shared_ptr<const Mesh>> _coarser;
};

}  // namespace platform
