#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class Camera;

// Draws the 3D world with OpenGL 3.3 for one camera: opaque meshes with one
// directional light and ambient, then transparent ones far to near with alpha
// blending, then particles as camera-facing squares and the debug lines.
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
    const GpuMesh& Upload(const Mesh& mesh);
    void DrawItems(const std::vector<DrawItem>& items);
    void DrawParticles(const Camera& camera);
    void DrawDebugLines();
    // Uploads vertices to the shared streaming buffer and binds it.
    void StreamVertices(const std::vector<MeshVertex>& vertices);

    unsigned _program = 0;
    int _uViewProjection = -1;
    int _uModel = -1;
    int _uNormal = -1;
    int _uColor = -1;
    int _uEmission = -1;
    int _uLightDirection = -1;
    int _uLightColor = -1;
    int _uAmbient = -1;
    int _uLit = -1;
    std::map<const Mesh*, GpuMesh> _meshes;
    unsigned _streamArray = 0;
    unsigned _streamBuffer = 0;
    std::size_t _streamCapacity = 0;
    RenderQueue _queue;
    std::vector<Particle> _particles;
    std::vector<MeshVertex> _streamVertices;
};

}  // namespace platform
