/*
 * Answers questions about the other side of a contact by asking its collider at call time, so that
 * collider must still exist.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

GameObject& Collision::GetGameObject() const { return _collider->GetGameObject(); }

Transform& Collision::GetTransform() const { return _collider->GetTransform(); }

Rigidbody* Collision::GetRigidbody() const { return _collider->AttachedRigidbody(); }

int Collision::Layer() const { return _collider->Layer(); }

const std::string& Collision::Tag() const { return _collider->Tag(); }

// Null covers two cases: the hit has no collider, or its collider has no active body.
Rigidbody* RaycastHit::GetRigidbody() const { return collider != nullptr ? collider->AttachedRigidbody() : nullptr; }

}  // namespace platform
