#include "ui/TargetPointer.h"

#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Implementations::UI {

namespace {

// The four side planes of the view: left, right, bottom, top.
constexpr int SidePlanes = 4;
// A ray closer than this to parallel with a plane never crosses it.
constexpr float ParallelEpsilon = 1e-6f;

}  // namespace

void TargetPointer::Construct(platform::Transform& player) { _playerTransform = player; }

void TargetPointer::Start() { _camera = platform::Camera::Main(); }

std::optional<float> TargetPointer::Raycast(const platform::Plane& plane, const platform::Ray& ray) {
    const float along = platform::Dot(ray.direction, plane.normal);
    if (std::abs(along) < ParallelEpsilon) {
        return std::nullopt;
    }
    const float enter = -plane.GetDistanceToPoint(ray.origin) / along;
    if (!(enter > 0.0f)) {
        return std::nullopt;
    }
    return enter;
}

platform::Quaternion TargetPointer::GetIconRotation(int planeIndex) {
    switch (planeIndex) {
        case 0: return platform::Euler(0.0f, 0.0f, 90.0f);
        case 1: return platform::Euler(0.0f, 0.0f, -90.0f);
        case 2: return platform::Euler(0.0f, 0.0f, 180.0f);
        case 3: return platform::Euler(0.0f, 0.0f, 0.0f);
        default: return platform::Identity();
    }
}

void TargetPointer::LateUpdate() {
    if (!_camera.alive()) {
        // The camera may come with a scene loaded after this one.
        _camera = platform::Camera::Main();
    }
    platform::GameObject* marker = _marker.get();
    const platform::Transform* target = _target.get();
    const platform::Transform* player = _playerTransform.get();
    const platform::Camera* camera = _camera.get();
    if (marker == nullptr || target == nullptr || player == nullptr || camera == nullptr) {
        _missing.Report(*this, marker == nullptr   ? "no marker (_marker)"
                               : target == nullptr ? "no target (_target)"
                               : player == nullptr ? "no player transform"
                                                   : "no main camera");
        return;
    }

    _fromPlayerToPoint = target->Position() - player->Position();
    const float distance = platform::Magnitude(_fromPlayerToPoint);
    // A target on the player gives no direction: nothing is crossed and the
    // marker stays on the player's own point, hidden.
    const platform::Ray ray{player->Position(), platform::Normalized(_fromPlayerToPoint)};
    const platform::FrustumPlanes planes = camera->CalculateFrustumPlanes();
    _minDistance = std::numeric_limits<float>::infinity();
    int planeIndex = 0;
    for (int i = 0; i < SidePlanes; ++i) {
        const platform::Plane& plane = planes[static_cast<std::size_t>(i)];
        // Only where the line leaves the view counts. The vehicle's own point
        // may lie outside it (below a turret's view); where the line comes
        // into the view is no edge the target lies beyond.
        if (platform::Dot(ray.direction, plane.normal) >= 0.0f) {
            continue;
        }
        const std::optional<float> enter = Raycast(plane, ray);
        if (enter && *enter < _minDistance) {
            _minDistance = *enter;
            planeIndex = i;
        }
    }
    _minDistance = std::clamp(_minDistance, 0.0f, distance);

    const platform::Vector3 screenPoint = camera->WorldToScreenPoint(ray.GetPoint(_minDistance));
    marker->GetTransform().SetRotation(GetIconRotation(planeIndex));
    if (auto* rect = marker->GetComponent<platform::RectTransform>()) {
        rect->SetPosition({screenPoint.x, screenPoint.y});
        KeepWholeOnScreen(*rect, *camera);
    }
    marker->SetActive(distance > _minDistance + _distanceForMarker);
}

void TargetPointer::KeepWholeOnScreen(platform::RectTransform& rect, const platform::Camera& camera) {
    // The crossing lies on the screen's edge; centred there, half the marker
    // would be cut off. It moves in until all of it, as turned, shows.
    platform::Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    platform::Vector2 high = -low;
    for (const platform::Vector2& corner : rect.DrawnCorners()) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    const platform::Vector2 screen{static_cast<float>(camera.PixelWidth()), static_cast<float>(camera.PixelHeight())};
    const auto inward = [](float from, float to, float size) {
        if (from < 0.0f) {
            return -from;
        }
        return to > size ? size - to : 0.0f;
    };
    const platform::Vector2 shift{inward(low.x, high.x, screen.x), inward(low.y, high.y, screen.y)};
    if (std::isfinite(shift.x) && std::isfinite(shift.y)) {
        rect.SetPosition(rect.Position() + shift);
    }
}

void TargetPointer::CheckContent(platform::ContentChecks& checks) const {
    if (!_marker.alive()) {
        checks.Problem("_marker", "no marker");
    }
    if (!_target.alive()) {
        checks.Problem("_target", "no target");
    }
}

}  // namespace Implementations::UI
