#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class Camera;

// Draws the 3D world with OpenGL 3.3 for one camera: opaque meshes with one
// directional light and ambient, then transparent ones far to near with alpha
// blending, then particles as camera-facing squares and the debug lines.
// Copies of one mesh range go out as one instanced draw (opaque ones grouped
// by range, each group near to far; transparent ones only where neighbours in
// the far-to-near order share a range, so blending keeps its order), with
// every copy's matrix and material in one buffer uploaded once a frame.
// Needs a current GL context for its whole life. Buffers and lists are kept
// between frames, so a steady scene allocates nothing.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Clears the viewport to the sky and draws what `camera` sees into it.
    void Draw(const Camera& camera, int viewportX, int viewportY, int width, int height);
    // Clears to the sky (or black) when there is no camera.
    void Clear(int width, int height);

    const RenderQueue& Queue() const { return _queue; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> mesh;  // expired: the address may now be another mesh's
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
    };
    // What one drawn copy of a mesh range needs: its placement (the columns
    // of its matrix, each w holding 1 / that axis's squared scale, from
    // which the shader turns normals) and its material.
    struct Instance {
        glm::vec4 columns[4];
        glm::vec4 color;
        glm::vec3 emission;
    };
    // Consecutive instances of one mesh range, drawn in one call.
    struct Batch {
        const Mesh* mesh = nullptr;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::uint32_t firstInstance = 0;
        std::uint32_t instanceCount = 0;
    };
    // An opaque item's place in the draw order: its mesh range's rank (ranges
    // ranked by their nearest item) and its place near to far.
    struct Ordered {
        std::uint32_t range = 0;
        std::uint32_t item = 0;
    };

    const GpuMesh& Upload(const Mesh& mesh);
    void BuildBatches();
    void AddInstance(const DrawItem& item, std::vector<Batch>& batches);
    void UploadInstances();
    void DrawBatches(const std::vector<Batch>& batches);
    // Points the instance attributes of the bound vertex array at instance `first`.
    void PointInstances(std::uint32_t first);
    // The attribute values for geometry drawn without instances: in place, white, no glow.
    void UseStreamDefaults();
    void DrawParticles(const Camera& camera);
    void DrawDebugLines();
    // Uploads vertices to the shared streaming buffer and binds it.
    void StreamVertices(const std::vector<MeshVertex>& vertices);

    unsigned _program = 0;
    int _uViewProjection = -1;
    int _uLightDirection = -1;
    int _uLightColor = -1;
    int _uAmbient = -1;
    int _uLit = -1;
    int _uRound = -1;
    std::map<const Mesh*, GpuMesh> _meshes;
    unsigned _streamArray = 0;
    unsigned _streamBuffer = 0;
    std::size_t _streamCapacity = 0;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::size_t _trianglesSinceFlush = 0;
    RenderQueue _queue;
    std::vector<Ordered> _order;
    std::vector<Batch> _ranges;  // distinct opaque mesh ranges this frame, nearest first
    std::vector<Instance> _instances;
    std::vector<Batch> _opaqueBatches;
    std::vector<Batch> _transparentBatches;
    std::vector<Particle> _particles;
    std::vector<MeshVertex> _streamVertices;
};

}  // namespace platform
