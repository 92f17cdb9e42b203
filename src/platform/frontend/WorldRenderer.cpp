#include <GL/glew.h>

#include "platform/frontend/WorldRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Light.h"

#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

constexpr const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = uNormal * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* FragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
out vec4 fragment;
void main() {
    vec4 base = uColor * vColor;
    vec3 lit = base.rgb;
    if (uLit != 0) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        lit = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    fragment = vec4(lit + uEmission, base.a);
}
)";

// Particles beyond this many in one frame are not drawn.
constexpr std::size_t MaxParticles = 8192;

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
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
}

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
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        throw std::runtime_error("the world shader does not link");
    }
    _uViewProjection = glGetUniformLocation(_program, "uViewProjection");
    _uModel = glGetUniformLocation(_program, "uModel");
    _uNormal = glGetUniformLocation(_program, "uNormal");
    _uColor = glGetUniformLocation(_program, "uColor");
    _uEmission = glGetUniformLocation(_program, "uEmission");
    _uLightDirection = glGetUniformLocation(_program, "uLightDirection");
    _uLightColor = glGetUniformLocation(_program, "uLightColor");
    _uAmbient = glGetUniformLocation(_program, "uAmbient");
    _uLit = glGetUniformLocation(_program, "uLit");
    glGenVertexArrays(1, &_streamArray);
    glGenBuffers(1, &_streamBuffer);
    _particles.resize(MaxParticles);
    _streamVertices.reserve(MaxParticles * 6);
}

WorldRenderer::~WorldRenderer() {
    for (auto& [key, gpu] : _meshes) {
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        glDeleteVertexArrays(1, &gpu.vertexArray);
    }
    glDeleteBuffers(1, &_streamBuffer);
    glDeleteVertexArrays(1, &_streamArray);
    glDeleteProgram(_program);
}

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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    DescribeVertices();
    glBindVertexArray(0);
    return _meshes.emplace(&mesh, gpu).first->second;
}

void WorldRenderer::Clear(int width, int height) {
    const Color sky = SkyColor(nullptr);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WorldRenderer::Draw(const Camera& camera, int viewportX, int viewportY, int width, int height) {
    const Color sky = SkyColor(&camera);
    glViewport(viewportX, viewportY, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewportX, viewportY, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    _queue.Build(camera);
    glUseProgram(_program);
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(camera.ViewProjectionMatrix()));
    const Light* light = Light::Current();
    const Vector3 direction = light != nullptr ? light->Direction() : Vector3(0.3f, -1.0f, 0.4f);
    const float length = glm::length(direction);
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
    DrawItems(_queue.Opaque());

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(_queue.Transparent());
    glUniform1i(_uLit, 0);
    glDisable(GL_CULL_FACE);
    DrawParticles(camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawDebugLines();
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void WorldRenderer::DrawItems(const std::vector<DrawItem>& items) {
    const Mesh* bound = nullptr;
    for (const DrawItem& item : items) {
        if (item.mesh != bound) {
            glBindVertexArray(Upload(*item.mesh).vertexArray);
            bound = item.mesh;
        }
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(_uNormal, 1, GL_FALSE, glm::value_ptr(normal));
        const Material& material = *item.material;
        glUniform4f(_uColor, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform3f(_uEmission, material.emission.r, material.emission.g, material.emission.b);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.firstIndex) * sizeof(std::uint32_t)));
    }
}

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
    const Quaternion rotation = camera.GetTransform().Rotation();
    const Vector3 right = rotation * Vector3(1, 0, 0);
    const Vector3 up = rotation * Vector3(0, 1, 0);
    const Vector3 facing = rotation * Vector3(0, 0, -1);
    std::size_t room = _particles.size();
    for (const ParticleSystem* effect : ParticleSystem::AllEnabled()) {
        if (room == 0) {
            break;
        }
        const std::size_t count = effect->LiveParticles(_particles.data(), room);
        room -= count;
        for (std::size_t i = 0; i < count; ++i) {
            const Particle& p = _particles[i];
            const Vector3 r = right * (p.size * 0.5f);
            const Vector3 u = up * (p.size * 0.5f);
            const MeshVertex a{p.position - r - u, facing, p.color};
            const MeshVertex b{p.position + r - u, facing, p.color};
            const MeshVertex c{p.position + r + u, facing, p.color};
            const MeshVertex d{p.position - r + u, facing, p.color};
            for (const MeshVertex& v : {a, b, c, a, c, d}) {
                _streamVertices.push_back(v);
            }
        }
    }
    if (_streamVertices.empty()) {
        return;
    }
    StreamVertices(_streamVertices);
    const glm::mat4 identity(1.0f);
    const glm::mat3 normal(1.0f);
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(_uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(_uColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform3f(_uEmission, 0.0f, 0.0f, 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_streamVertices.size()));
}

void WorldRenderer::DrawDebugLines() {
    const std::vector<DebugSegment>& lines = DebugLines::Lines();
    if (lines.empty()) {
        return;
    }
    _streamVertices.clear();
    for (const DebugSegment& line : lines) {
        _streamVertices.push_back({line.from, Vector3(0, 1, 0), line.color});
        _streamVertices.push_back({line.to, Vector3(0, 1, 0), line.color});
    }
    StreamVertices(_streamVertices);
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(_uColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform3f(_uEmission, 0.0f, 0.0f, 0.0f);
    // Lines show through everything, so outlines inside bodies stay visible.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(_streamVertices.size()));
    DebugLines::Clear();
}

}  // namespace platform
