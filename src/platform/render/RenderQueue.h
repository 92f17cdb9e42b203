#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

namespace platform {

class Renderer;

// One range of a mesh's triangles to draw with one material and matrix.
struct DrawItem {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    const Material* material = nullptr;
    float depth = 0.0f;  // along the camera's forward axis, for sorting
};

// What one camera sees this frame: the visible renderers that pass the
// frustum test, split into opaque items (near to far) and transparent ones
// (far to near). Reused frame to frame, so a steady scene allocates nothing.
class RenderQueue {
public:
    void Build(const Camera& camera);

    const std::vector<DrawItem>& Opaque() const { return _opaque; }
    const std::vector<DrawItem>& Transparent() const { return _transparent; }
    std::size_t CulledCount() const { return _culled; }
    std::size_t TriangleCount() const { return _triangles; }

private:
    void Add(const Renderer& renderer, const Mesh& mesh, const Vector3& eye, const Vector3& forward);

    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    std::size_t _culled = 0;
    std::size_t _triangles = 0;
};

}  // namespace platform
