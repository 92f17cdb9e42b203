#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <vector>

namespace platform {

// The six planes of a camera's view volume, normals pointing inward, in the
// order left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

// A perspective eye on its object's transform: it looks along the object's
// forward axis with its up, and draws into the whole screen (see Screen).
// Screen points are pixels from the bottom-left corner; their z is the depth
// in world units along the camera's forward axis.
class Camera final : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    static void Describe(TypeSchema<Camera>& schema) {
        schema.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("backgroundColor", &Camera::backgroundColor);
    }

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The colour the picture is cleared to where nothing is drawn (the sky).
    Color backgroundColor{0.53f, 0.72f, 0.90f, 1.0f};

    // The first enabled camera on an active object tagged "MainCamera", in
    // the order they were enabled; null when there is none.
    static Camera* Main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    // Width over height of the screen.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // World to the camera's space (left-handed, +z ahead), ignoring scale.
    glm::mat4 WorldToCameraMatrix() const;
    // The camera's space to clip space, depth -1 at the near plane to 1 at the far one.
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // x and y in screen pixels, z the depth ahead of the camera (negative
    // behind it, where x and y come out mirrored through the centre).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at depth screen.z ahead of the camera under screen pixel (x, y).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through screen pixel (x, y); z is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }

    FrustumPlanes CalculateFrustumPlanes() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The point of the camera's space under the screen pixel at depth 1.
    Vector3 ViewDirectionAt(const Vector3& screen) const;
};

// The planes of a view-projection matrix (normals inward, normalised).
FrustumPlanes CalculateFrustumPlanes(const glm::mat4& viewProjection);

// True when the box lies inside the planes or crosses any of them: only a box
// wholly behind one plane is out. Conservative near the volume's corners.
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);

}  // namespace platform
