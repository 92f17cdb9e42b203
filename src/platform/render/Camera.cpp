/*
 * Keeps the list of enabled cameras and converts between world space, screen pixels and clip
 * space. OnEnable appends to the list, OnDisable and the destructor remove from it, and Main
 * searches it in order. Conversions are worked out afresh on each call from the transform, the
 * public fields and the current screen size, with nothing cached. The projection matrix and the
 * point conversions share TanHalfFov, so drawing and picking agree on the same view angle.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Depths this close to the eye would divide by (nearly) zero.
constexpr float MinimumDepth = 1e-6f;

// Half the view's height at depth 1: 60 degrees gives tan(30) = 0.577. The clamp keeps the result
// positive and finite, since callers divide by it.
float TanHalfFov(float fieldOfView) {
    const float clamped = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return std::tan(glm::radians(clamped) * 0.5f);
}

// Dividing all four numbers by the normal's length makes plane distances come out in world units:
// (0, 0, 2, 4) becomes normal (0, 0, 1) and distance 2.
Plane MakePlane(const glm::vec4& row) {
    const Vector3 normal(row.x, row.y, row.z);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (length <= 0.0f) {
        return {Vector3(0.0f, 0.0f, 0.0f), 1.0f};  // a degenerate plane keeps everything in
    }
    return {normal / length, row.w / length};
}

}  // namespace

Camera::Camera(const Camera& other) = default;

// Without this the list would keep a pointer to a destroyed camera.
Camera::~Camera() { std::erase(EnabledCameras(), this); }

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) {
        cameras.push_back(this);
    }
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->IsAlive() && camera->GetGameObject().CompareTag(MainCameraTag) &&
            camera->GetGameObject().ActiveInHierarchy()) {
            return camera;
        }
    }
    return nullptr;
}

// This is the live list, so enabling or disabling a camera while walking it invalidates the walk.
const std::vector<Camera*>& Camera::AllCameras() { return EnabledCameras(); }

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

// Both sides are cast before dividing: 1920 by 1080 gives 1.78, where integers would give 1.
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Keeps 0 < near < far, which the projection divides by. A near of 0.3 with a far of 0.1 uses
    // a far of 0.3003.
    const float nearPlane = std::max(nearClipPlane, MinimumDepth);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(2.0f * std::atan(TanHalfFov(fieldOfView)), Aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    const float depth = view.z;
    // Only the divisor is kept away from zero, with its sign; the returned z is the true depth.
    float w = depth;
    if (std::abs(w) < MinimumDepth) {
        w = w < 0.0f ? -MinimumDepth : MinimumDepth;
    }
    const float tanHalf = TanHalfFov(fieldOfView);
    // Dividing by the view's half size at this depth gives -1 to 1 across the screen. With a 90
    // degree field, y = 1 at depth 2 gives 0.5, which is pixel 810 of 1080.
    const float ndcX = view.x / (w * tanHalf * Aspect());
    const float ndcY = view.y / (w * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), depth};
}

// Undoes the scaling in WorldToScreenPoint. The result is left unnormalised with z = 1, so
// multiplying it by a depth lands exactly at that depth; the centre pixel gives (0, 0, 1).
Vector3 Camera::ViewDirectionAt(const Vector3& screen) const {
    const float tanHalf = TanHalfFov(fieldOfView);
    const float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    return {ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * (ViewDirectionAt(screen) * screen.z);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Transform& transform = GetTransform();
    const Vector3 local = ViewDirectionAt(screen);
    const Quaternion rotation = transform.Rotation();
    const Vector3 direction = glm::normalize(rotation * local);
    // The start uses the unnormalised vector, which puts it on the near plane itself; the unit
    // direction would fall short of it away from the centre.
    return {transform.Position() + rotation * (local * std::max(nearClipPlane, 0.0f)), direction};
}

// The qualified name is needed because the member hides the free function of the same name.
FrustumPlanes Camera::CalculateFrustumPlanes() const { return platform::CalculateFrustumPlanes(ViewProjectionMatrix()); }

FrustumPlanes CalculateFrustumPlanes(const glm::mat4& m) {
    // Rows of the matrix (GLM stores columns): a point is inside when
    // -w <= x, y, z <= w in clip space, one plane per inequality.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // The order must match FrustumPlanes. The near plane as row3 + row2 relies on clip depth
    // starting at -1, as ProjectionMatrix produces.
    return {MakePlane(row3 + row0), MakePlane(row3 - row0), MakePlane(row3 + row1),
            MakePlane(row3 - row1), MakePlane(row3 + row2), MakePlane(row3 - row2)};
}

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box's corner furthest along the normal: if even that one is
        // behind the plane, the whole box is.
        const Vector3 reach(std::abs(plane.normal.x) * bounds.extents.x, std::abs(plane.normal.y) * bounds.extents.y,
                            std::abs(plane.normal.z) * bounds.extents.z);
        // With normal (0, 1, 0) and extents (1, 2, 3) the reach is 2: a centre 1.5 behind the
        // plane keeps the box, one 2.5 behind rejects it.
        if (plane.GetDistanceToPoint(bounds.center) + reach.x + reach.y + reach.z < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
