#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// Position, rotation and scale of a game object relative to its parent. Every
// game object has exactly one, as its first component; the hierarchy itself
// lives on the game objects, and these accessors read it from there.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) {
        _localPosition = position;
        Touch();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) {
        _localRotation = rotation;
        Touch();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) {
        _localScale = scale;
        Touch();
    }

    // A count that grows with every change of any transform's local pose and
    // every move to another parent (in any world).
    static std::uint64_t ChangeCount() { return changeCount; }
    // Whether this transform's world pose may have changed since ChangeCount()
    // was `count`: it or an ancestor changed since. A walk up the hierarchy
    // that reads one number per level, far cheaper than working out the pose.
    bool ChangedSince(std::uint64_t count) const;

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // The product of the scales up the hierarchy (rotation-free approximation).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // Position() and Rotation() together, in one walk up the hierarchy.
    void GetPositionAndRotation(Vector3& position, Quaternion& rotation) const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    // Turns the object so its forward axis is `forward` (its up as near `up` as it can).
    void SetForward(const Vector3& forward);

    // Rotates by Euler angles in degrees, applied z, x, then y, about the local
    // axes (or world axes when `relativeToWorld`).
    void Rotate(const Vector3& eulerDegrees, bool relativeToWorld = false);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;

private:
    // Position, rotation and lossy scale in the world, in one walk up the
    // hierarchy (each figured as the accessors above define it).
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose WorldPose() const;
    void Touch() { _changedAt = ++changeCount; }

    friend class GameObject;  // touches a transform that moves to another parent

    static inline std::uint64_t changeCount = 0;
    std::uint64_t _changedAt = 0;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
};

}  // namespace platform
