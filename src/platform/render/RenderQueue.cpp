#include "platform/render/RenderQueue.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace platform {
namespace {

// A mesh is drawn with the coarsest detail whose facets stray from its true
// curves by at most this many pixels.
constexpr float DetailTolerancePixels = 0.75f;

}  // namespace

void RenderQueue::Build(const Camera& camera) {
    _opaque.clear();
    _transparent.clear();
    _culled = 0;
    _triangles = 0;
    const FrustumPlanes planes = camera.CalculateFrustumPlanes();
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 forward = camera.GetTransform().Forward();
    // Pixels a unit covers at depth 1 ahead of the camera.
    const float pixelsAtUnitDepth = static_cast<float>(camera.PixelHeight()) /
                                    (2.0f * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    for (const Renderer* renderer : Renderer::AllVisible()) {
        if (!renderer->IsAlive() || !renderer->IsVisible()) {
            continue;
        }
        const std::shared_ptr<const Mesh> mesh = renderer->GetMesh();
        if (mesh == nullptr || mesh->Indices().empty()) {
            continue;
        }
        const Bounds bounds = renderer->WorldBounds();
        if (!TestPlanesAABB(planes, bounds)) {
            ++_culled;
            continue;
        }
        // Sized at its box's nearest depth, so no part of it is drawn coarser than it shows.
        const float depth = glm::dot(bounds.center - eye, forward) - glm::length(bounds.extents);
        const Mesh* drawn = mesh.get();
        if (depth > camera.nearClipPlane && !mesh->CoarserDetails().empty()) {
            const Vector3 scale = glm::abs(renderer->GetTransform().LossyScale());
            const float pixelsPerUnit = pixelsAtUnitDepth * std::max({scale.x, scale.y, scale.z}) / depth;
            drawn = &mesh->ForScale(pixelsPerUnit, DetailTolerancePixels);
        }
        Add(*renderer, *drawn, eye, forward);
    }
    // Near to far for opaque items, so hidden fragments fail the depth test
    // before they are shaded; far to near for blending.
    std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(_transparent.begin(), _transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

void RenderQueue::Add(const Renderer& renderer, const Mesh& mesh, const Vector3& eye, const Vector3& forward) {
    _triangles += mesh.TriangleCount();
    auto push = [&](const glm::mat4& model, std::uint32_t first, std::uint32_t count, std::size_t slot) {
        if (count == 0) {
            return;
        }
        const Material* material =
            slot < renderer.materials.size() ? &renderer.materials.Shared(slot) : RenderAssets::DefaultMaterial().get();
        const float depth = glm::dot(Vector3(model[3]) - eye, forward);
        DrawItem item{&mesh, model, first, count, material, depth};
        (material->transparent ? _transparent : _opaque).push_back(item);
    };
    if (!mesh.IsSkinned()) {
        const glm::mat4 model = renderer.PartMatrix(-1);
        for (std::size_t slot = 0; slot < mesh.SubMeshes().size(); ++slot) {
            push(model, mesh.SubMeshes()[slot].firstIndex, mesh.SubMeshes()[slot].indexCount, slot);
        }
        return;
    }
    for (const Mesh::PartRange& part : mesh.Parts()) {
        push(renderer.PartMatrix(part.bone), part.firstIndex, part.indexCount, static_cast<std::size_t>(part.slot));
    }
}

}  // namespace platform
