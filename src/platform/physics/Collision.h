#pragma once

#include "platform/math/MathTypes.h"

#include <string>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, in world space; the normal points from
// the other collider toward the receiver.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float separation = 0;
};

// What OnCollisionEnter tells a component about the other side of a contact.
// The pointers are good for the call only: keep a Handle to keep anything.
class Collision {
public:
    Collision(Collider& other, const ContactPoint& contact, const Vector3& relativeVelocity)
        : _collider(&other), _contact(contact), _relativeVelocity(relativeVelocity) {}

    Collider& GetCollider() const { return *_collider; }
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    // The other side's body, or null when it is static.
    Rigidbody* GetRigidbody() const;
    int Layer() const;
    const std::string& Tag() const;
    const ContactPoint& Contact() const { return _contact; }
    // The other side's velocity relative to the receiver's, at the contact.
    Vector3 RelativeVelocity() const { return _relativeVelocity; }

private:
    Collider* _collider;
    ContactPoint _contact;
    Vector3 _relativeVelocity;
};

}  // namespace platform
