/*
 * Draws a camera's view of the world with OpenGL: opaque meshes, transparent meshes, particles,
 * then debug lines, through one shader program. Draw turns the render queue into batches, each a
 * mesh range plus a run of entries in one shared instance buffer, so that buffer is filled before
 * the first batch is drawn. Particles and lines are instead rebuilt as plain vertices in one
 * stream buffer, with constant values in place of the instance data. The order of passes matters,
 * since each one relies on the depth, blend and uniform state set before it. Construction, drawing
 * and destruction all need the same OpenGL context to be current.
 */
#include <GL/glew.h>

#include "platform/frontend/WorldRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Light.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Positions and normals are placed by the instance's columns: a renderer's
// matrix is a rotation, a scale and a position, so turning normals by the
// matrix with each axis divided by its squared scale is the inverse
// transpose, without a 3x3 matrix per instance.
constexpr const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iColumn0;
layout(location = 4) in vec4 iColumn1;
layout(location = 5) in vec4 iColumn2;
layout(location = 6) in vec4 iColumn3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec3 iEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec3 world = iColumn0.xyz * aPosition.x + iColumn1.xyz * aPosition.y + iColumn2.xyz * aPosition.z + iColumn3.xyz;
    vNormal = iColumn0.xyz * (aNormal.x * iColumn0.w) + iColumn1.xyz * (aNormal.y * iColumn1.w) +
              iColumn2.xyz * (aNormal.z * iColumn2.w);
    vColor = iColor * aColor;
    vEmission = iEmission;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Both switches are plain ints set between passes: uLit for meshes, uRound for particles. With
// uRound on, a quad's centre stays full out to a distance of 0.35, then fades: at 0.675 smoothstep
// gives 0.5, so half the alpha is left. The middle of an edge (distance 1) and the corners (about
// 1.41) reach zero and are discarded, which makes the square look round.
constexpr const char* FragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
flat in vec3 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform int uRound;
out vec4 fragment;
void main() {
    vec3 lit = vColor.rgb;
    float alpha = vColor.a;
    if (uLit != 0) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    }
    if (uRound != 0) {
        // A particle quad carries its corner in the normal: a soft round puff.
        float fade = 1.0 - smoothstep(0.35, 1.0, length(vNormal.xy));
        if (fade <= 0.0) {
            discard;
        }
        alpha *= fade;
    }
    fragment = vec4(lit + vEmission, alpha);
}
)";

// Vertex attributes an instance fills: four matrix columns, colour, emission.
constexpr unsigned FirstInstanceAttribute = 3;
// Locations 3 to 8 in the vertex shader; the count, the shader's layout and the offsets in
// PointInstances have to change together.
constexpr unsigned InstanceAttributes = 6;

// Software rasterizers shade what was sent only once it is flushed; handing
// them the frame in parts of about this many triangles lets their threads
// fill pixels while later meshes are still being sent.
constexpr std::size_t FlushTriangles = 24000;

// Particles beyond this many in one frame are not drawn.
constexpr std::size_t MaxParticles = 8192;

// Returns a shader the caller must delete. On failure the shader is deleted first and the driver's
// log, cut to the buffer's size, goes into the exception.
unsigned Compile(GLenum kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the world shader does not compile: ") + log);
    }
    return shader;
}

// Vertex layout shared by meshes and streamed geometry.
void DescribeVertices() {
    // The pointers are recorded in the bound vertex array and refer to the buffer bound to
    // GL_ARRAY_BUFFER at this moment, so both must be bound before the call.
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
}

// A current light's sky wins over the camera's background; with neither, the result is opaque
// black.
Color SkyColor(const Camera* camera) {
    if (const Light* light = Light::Current()) {
        return light->skyColor;
    }
    return camera != nullptr ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace

WorldRenderer::WorldRenderer() {
    const unsigned vertex = Compile(GL_VERTEX_SHADER, VertexShader);
    const unsigned fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // The shaders are still attached, so this only marks them; OpenGL frees them once the program
    // itself is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        throw std::runtime_error("the world shader does not link");
    }
    _uViewProjection = glGetUniformLocation(_program, "uViewProjection");
    _uLightDirection = glGetUniformLocation(_program, "uLightDirection");
    _uLightColor = glGetUniformLocation(_program, "uLightColor");
    _uAmbient = glGetUniformLocation(_program, "uAmbient");
    _uLit = glGetUniformLocation(_program, "uLit");
    _uRound = glGetUniformLocation(_program, "uRound");
    glGenVertexArrays(1, &_streamArray);
    glGenBuffers(1, &_streamBuffer);
    glGenBuffers(1, &_instanceBuffer);
    // Sized rather than reserved, because DrawParticles hands out the vector's storage and takes
    // its size as the frame's particle limit. Each particle becomes two triangles, so the vertex
    // list reserves six per particle: 8192 * 6 = 49152.
    _particles.resize(MaxParticles);
    _streamVertices.reserve(MaxParticles * 6);
}

WorldRenderer::~WorldRenderer() {
    for (auto& [key, gpu] : _meshes) {
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        glDeleteVertexArrays(1, &gpu.vertexArray);
    }
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_streamBuffer);
    glDeleteVertexArrays(1, &_streamArray);
    glDeleteProgram(_program);
}

// Returns the mesh's buffers, creating them on first use. The cache is keyed by address, and a new
// mesh can land where a destroyed one stood; the weak pointer tells them apart, and an expired
// entry is deleted and built again. A mesh must be owned by a shared_ptr to be cached, since
// otherwise its weak pointer is empty and counts as expired on every call. Vertices and indices
// are read only at upload, so later edits to a live mesh do not reach the screen.
const WorldRenderer::GpuMesh& WorldRenderer::Upload(const Mesh& mesh) {
    if (const auto found = _meshes.find(&mesh); found != _meshes.end()) {
        if (!found->second.mesh.expired()) {
            return found->second;
        }
        glDeleteBuffers(1, &found->second.vertexBuffer);
        glDeleteBuffers(1, &found->second.indexBuffer);
        glDeleteVertexArrays(1, &found->second.vertexArray);
        _meshes.erase(found);
    }
    GpuMesh gpu;
    gpu.mesh = mesh.weak_from_this();
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // that array is bound, and the array is released before anything else can rebind it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    DescribeVertices();
    // Only enabled here, with a divisor of 1 so they advance once per instance; where they read
    // from is set by PointInstances before each draw.
    for (unsigned i = 0; i < InstanceAttributes; ++i) {
        glEnableVertexAttribArray(FirstInstanceAttribute + i);
        glVertexAttribDivisor(FirstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
    return _meshes.emplace(&mesh, gpu).first->second;
}

void WorldRenderer::Clear(int width, int height) {
    const Color sky = SkyColor(nullptr);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so a box left on would keep part of the window from being
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WorldRenderer::Draw(const Camera& camera, int viewportX, int viewportY, int width, int height) {
    const Color sky = SkyColor(&camera);
    glViewport(viewportX, viewportY, width, height);
    // The viewport does not limit glClear; without the scissor box, clearing for this camera would
    // wipe what was drawn elsewhere in the window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewportX, viewportY, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // These three steps depend on each other: batches are made from the queue, and they index the
    // instances that are then uploaded.
    _queue.Build(camera);
    BuildBatches();
    UploadInstances();
    _trianglesSinceFlush = 0;
    glUseProgram(_program);
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(camera.ViewProjectionMatrix()));
    const Light* light = Light::Current();
    const Vector3 direction = light != nullptr ? light->Direction() : Vector3(0.3f, -1.0f, 0.4f);
    const float length = glm::length(direction);
    // The direction the light travels, which the shader negates to point back at the light. A zero
    // vector cannot be normalized, so it becomes straight down. The default (0.3, -1, 0.4) has
    // length 1.118 and gives y = -0.894, so a face pointing up gets a diffuse factor of 0.894 on
    // top of the ambient 0.4.
    const Vector3 towards = length > 0.0f ? direction / length : Vector3(0.0f, -1.0f, 0.0f);
    const Color sun = light != nullptr ? light->color : Color{1.0f, 1.0f, 1.0f, 1.0f};
    const float intensity = light != nullptr ? light->intensity : 1.0f;
    const Color ambient = light != nullptr ? light->ambientColor : Color{0.4f, 0.4f, 0.4f, 1.0f};
    glUniform3f(_uLightDirection, towards.x, towards.y, towards.z);
    glUniform3f(_uLightColor, sun.r * intensity, sun.g * intensity, sun.b * intensity);
    glUniform3f(_uAmbient, ambient.r, ambient.g, ambient.b);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Meshes face out by (b - a) x (c - a); in this left-handed view that
    // reads clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUniform1i(_uLit, 1);
    DrawBatches(_opaqueBatches);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth but do not write their own,
    // so they cannot cut out others drawn after them.
    glDepthMask(GL_FALSE);
    DrawBatches(_transparentBatches);
    // Has to be off before particles and lines, whose normals are not surface directions.
    glUniform1i(_uLit, 0);
    glDisable(GL_CULL_FACE);
    // Set again in each Draw, after the meshes: drawing from enabled instance arrays may leave
    // these constant values undefined.
    UseStreamDefaults();
    glUniform1i(_uRound, 1);
    DrawParticles(camera);
    glUniform1i(_uRound, 0);
    // Also needed by the next frame, as glClear leaves the depth buffer untouched while the depth
    // mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawDebugLines();
    // DrawDebugLines returns early when there are no lines, so the test is switched off here for
    // whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Opaque and transparent batches share one instance list. Example: opaque items A, B, A, B give
// ranges A = 0 and B = 1; sorting by range, then by queue position, gives A0, A2, B1, B3, which
// become two batches of two instances, starting at 0 and 2.
void WorldRenderer::BuildBatches() {
    _instances.clear();
    _opaqueBatches.clear();
    _transparentBatches.clear();
    _ranges.clear();
    _order.clear();
    // Opaque: every copy of a range in one draw. Ranges go nearest first and
    // each range's copies near to far, so what is hidden mostly fails the
    // depth test before it is shaded.
    const std::vector<DrawItem>& opaque = _queue.Opaque();
    // The range of the previous item, tried first so that a run of equal items skips the search
    // through the ranges.
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < opaque.size(); ++i) {
        const DrawItem& item = opaque[i];
        auto same = [&](const Batch& range) {
            return range.mesh == item.mesh && range.firstIndex == item.firstIndex &&
                   range.indexCount == item.indexCount;
        };
        if (_ranges.empty() || !same(_ranges[last])) {
            last = 0;
            while (last < _ranges.size() && !same(_ranges[last])) {
                ++last;
            }
            if (last == _ranges.size()) {
                _ranges.push_back({item.mesh, item.firstIndex, item.indexCount, 0, 0});
            }
        }
        _order.push_back({last, i});
    }
    // Queue positions are unique, so no two entries compare equal and the unstable sort still
    // gives one definite order.
    std::sort(_order.begin(), _order.end(), [](const Ordered& a, const Ordered& b) {
        return a.range != b.range ? a.range < b.range : a.item < b.item;
    });
    for (const Ordered& entry : _order) {
        AddInstance(opaque[entry.item], _opaqueBatches);
    }
    // Transparent: far to near as queued; neighbours of one range share a draw.
    for (const DrawItem& item : _queue.Transparent()) {
        AddInstance(item, _transparentBatches);
    }
}

// Extends the last batch when the mesh range matches, otherwise opens a new one at the end of the
// instance list. A batch assumes its instances lie side by side, so one list must be finished
// before the next is begun. Material is not compared: colour and emission travel per instance, so
// copies with different materials share a draw.
void WorldRenderer::AddInstance(const DrawItem& item, std::vector<Batch>& batches) {
    if (batches.empty() || batches.back().mesh != item.mesh || batches.back().firstIndex != item.firstIndex ||
        batches.back().indexCount != item.indexCount) {
        batches.push_back(
            {item.mesh, item.firstIndex, item.indexCount, static_cast<std::uint32_t>(_instances.size()), 0});
    }
    ++batches.back().instanceCount;
    Instance& instance = _instances.emplace_back();
    for (int column = 0; column < 4; ++column) {
        instance.columns[column] = item.model[column];
    }
    // The shader reads only xyz as the matrix, which frees w of the first three columns for one
    // over the squared scale. With a scale of 2, w is 0.25 and a normal component of 1 becomes 2 *
    // 0.25 = 0.5, the inverse scale. An axis scaled to zero gets 0 instead of a division by zero.
    for (int axis = 0; axis < 3; ++axis) {
        const float squared = glm::dot(Vector3(item.model[axis]), Vector3(item.model[axis]));
        instance.columns[axis].w = squared > 0.0f ? 1.0f / squared : 0.0f;
    }
    const Material& material = *item.material;
    instance.color = {material.color.r, material.color.g, material.color.b, material.color.a};
    instance.emission = {material.emission.r, material.emission.g, material.emission.b};
}

void WorldRenderer::UploadInstances() {
    if (_instances.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _instances.size() * sizeof(Instance);
    if (bytes > _instanceCapacity) {
        // At least doubles, so slow growth does not reallocate each frame: from 1000 bytes, a need
        // of 1200 gives 2000, while a need of 5000 gives 5000.
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
}

// Makes instance 0 of the next draw read entry `first`, because OpenGL 3.3 has no draw call that
// takes a base instance. It changes the bound vertex array, so the mesh's array must be bound
// beforehand.
void WorldRenderer::PointInstances(std::uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::uintptr_t base = static_cast<std::uintptr_t>(first) * sizeof(Instance);
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(FirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, columns) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(FirstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(FirstInstanceAttribute + 5, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, emission)));
}

// Splits a batch wherever the flush budget runs out. With 500 triangles per copy and an empty
// count, 100 copies go out as 48, 48 and 4, with a flush after each 48; the remaining 2000
// triangles count towards the next batch.
void WorldRenderer::DrawBatches(const std::vector<Batch>& batches) {
    for (const Batch& batch : batches) {
        glBindVertexArray(Upload(*batch.mesh).vertexArray);
        // At least 1, since it divides the room below.
        const std::size_t triangles = std::max<std::size_t>(batch.indexCount / 3, 1);
        std::uint32_t first = batch.firstInstance;
        std::uint32_t left = batch.instanceCount;
        while (left > 0) {
            const std::size_t room = FlushTriangles > _trianglesSinceFlush ? FlushTriangles - _trianglesSinceFlush : 0;
            // Never less than one copy, so a mesh larger than the whole budget is still drawn and
            // the loop always advances.
            const auto count = static_cast<std::uint32_t>(std::clamp<std::size_t>(room / triangles, 1, left));
            PointInstances(first);
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)),
                static_cast<GLsizei>(count));
            first += count;
            left -= count;
            _trianglesSinceFlush += count * triangles;
            if (_trianglesSinceFlush >= FlushTriangles) {
                glFlush();
                _trianglesSinceFlush = 0;
            }
        }
    }
}

// The stream's vertex array does not enable the instance attributes, so the shader takes these
// constants: an identity matrix with inverse squared scales of 1, white, and no emission. Streamed
// positions, normals and colours therefore pass through unchanged.
void WorldRenderer::UseStreamDefaults() {
    glVertexAttrib4f(FirstInstanceAttribute + 0, 1.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(FirstInstanceAttribute + 1, 0.0f, 1.0f, 0.0f, 1.0f);
    glVertexAttrib4f(FirstInstanceAttribute + 2, 0.0f, 0.0f, 1.0f, 1.0f);
    glVertexAttrib4f(FirstInstanceAttribute + 3, 0.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(FirstInstanceAttribute + 4, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib3f(FirstInstanceAttribute + 5, 0.0f, 0.0f, 0.0f);
}

// Overwrites the buffer from its start and leaves the stream array bound, so the caller must draw
// before streaming again. The layout is described only when storage is made; the array remembers
// it and the buffer's name afterwards.
void WorldRenderer::StreamVertices(const std::vector<MeshVertex>& vertices) {
    glBindVertexArray(_streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, _streamBuffer);
    const std::size_t bytes = vertices.size() * sizeof(MeshVertex);
    if (bytes > _streamCapacity) {
        _streamCapacity = std::max(bytes, _streamCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamCapacity), nullptr, GL_STREAM_DRAW);
        DescribeVertices();
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void WorldRenderer::DrawParticles(const Camera& camera) {
    _streamVertices.clear();
    // Quads are spanned by the camera's own right and up axes, so they face the view however it is
    // turned.
    const Quaternion rotation = camera.GetTransform().Rotation();
    const Vector3 right = rotation * Vector3(1, 0, 0);
    const Vector3 up = rotation * Vector3(0, 1, 0);
    std::size_t room = _particles.size();
    for (const ParticleSystem* effect : ParticleSystem::AllEnabled()) {
        if (room == 0) {
            break;
        }
        // Each effect overwrites the scratch particles from the start, so they are turned into
        // vertices before the next effect is asked. The count must not exceed `room`, which is
        // unsigned and would wrap around.
        const std::size_t count = effect->LiveParticles(_particles.data(), room);
        room -= count;
        for (std::size_t i = 0; i < count; ++i) {
            const Particle& p = _particles[i];
            const Vector3 r = right * (p.size * 0.5f);
            const Vector3 u = up * (p.size * 0.5f);
            // Unlit, so the normal carries the corner the fragment shader rounds off by.
            const MeshVertex a{p.position - r - u, Vector3(-1, -1, 0), p.color};
            const MeshVertex b{p.position + r - u, Vector3(1, -1, 0), p.color};
            const MeshVertex c{p.position + r + u, Vector3(1, 1, 0), p.color};
            const MeshVertex d{p.position - r + u, Vector3(-1, 1, 0), p.color};
            // Two triangles sharing the diagonal from a to c.
            for (const MeshVertex& v : {a, b, c, a, c, d}) {
                _streamVertices.push_back(v);
            }
        }
    }
    if (_streamVertices.empty()) {
        return;
    }
    StreamVertices(_streamVertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_streamVertices.size()));
}

void WorldRenderer::DrawDebugLines() {
    const std::vector<DebugSegment>& lines = DebugLines::Lines();
    if (lines.empty()) {
        return;
    }
    _streamVertices.clear();
    for (const DebugSegment& line : lines) {
        // The normal is only filler, as lighting and rounding are both off by now.
        _streamVertices.push_back({line.from, Vector3(0, 1, 0), line.color});
        _streamVertices.push_back({line.to, Vector3(0, 1, 0), line.color});
    }
    StreamVertices(_streamVertices);
    // Lines show through everything, so outlines inside bodies stay visible.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(_streamVertices.size()));
    // Lines last for one drawing: a second camera drawn afterwards shows only those added since.
    DebugLines::Clear();
}

}  // namespace platform
