/*
 * Keeps only the local pose and works out world values on demand by walking up the parents, so
 * moving a parent moves its children without writing to them. The world setters go the other way:
 * they convert into the parent's space, store the local value and call Touch. Touch stamps this
 * transform alone, which is why ChangedSince has to look at the ancestors too.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Transform::Pose Transform::WorldPose() const {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return {_localPosition, _localRotation, _localScale};
    }
    const Pose above = parent->WorldPose();
    // Scale applies first, then rotation, then the offset: under an unrotated parent at x = 10
    // with scale 2, local x = 1 lands at 10 + 2 * 1 = 12.
    return {above.position + above.rotation * (above.scale * _localPosition), above.rotation * _localRotation,
            above.scale * _localScale};
}

bool Transform::ChangedSince(std::uint64_t count) const {
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
        // Strictly greater, because a stamp equal to count was already part of that count when the
        // caller read it.
        if (object->GetTransform()._changedAt > count) {
            return true;
        }
    }
    return false;
}

void Transform::GetPositionAndRotation(Vector3& position, Quaternion& rotation) const {
    const Pose pose = WorldPose();
    position = pose.position;
    rotation = pose.rotation;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Touch();
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = Parent();
    // Rotation() is parent * local, so the parent's inverse must stand on the left to solve for
    // local.
    _localRotation = parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation;
    Touch();
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplied axis by axis with rotation ignored: under a parent scaled (2, 1, 1), a child of
    // scale 1 reports (2, 1, 1) even when turned a quarter about z.
    return parent != nullptr ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // The order is free, since a world position depends on the parent's pose and not on this
    // rotation. Each call touches, so ChangeCount() grows by two.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const { return Rotation() * Axis::Forward; }
Vector3 Transform::Right() const { return Rotation() * Axis::Right; }
Vector3 Transform::Up() const { return Rotation() * Axis::Up; }

void Transform::SetForward(const Vector3& forward) { SetRotation(LookRotation(forward, Axis::Up)); }

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToWorld) {
    const Quaternion delta = Euler(eulerDegrees);
    if (relativeToWorld) {
        // A delta on the left turns about world axes; on the right, as below, about the object's
        // own, which needs no walk up the parents.
        SetRotation(delta * Rotation());
    } else {
        _localRotation = _localRotation * delta;
        Touch();
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    SetRotation(LookRotation(target - Position(), worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.Position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Pose pose = WorldPose();
    return pose.position + pose.rotation * (pose.scale * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Pose pose = WorldPose();
    const Vector3 scale = pose.scale;
    // Undoes TransformPoint in reverse order: offset, rotation, then scale, so world x = 12 in the
    // example above gives (12 - 10) / 2 = 1.
    const Vector3 unrotated = glm::inverse(pose.rotation) * (world - pose.position);
    // A zero scale axis has no inverse; keep that coordinate at 0 instead of inf.
    return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0,
            scale.z != 0 ? unrotated.z / scale.z : 0};
}

// Only rotation applies, so position and scale leave a direction unchanged.
Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent != nullptr ? &parent->GetGameObject() : nullptr,
                              worldPositionStays);
}

std::size_t Transform::ChildCount() const { return GetGameObject().ChildCount(); }

Transform& Transform::GetChild(std::size_t index) const {
    return GetGameObject().Child(index).GetTransform();
}

}  // namespace platform
