// The parts of Rigidbody and Collider that read or move Bullet's objects.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletBackend.h"
#include "platform/physics/Rigidbody.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// Registered bodies answer from Bullet, kinematic ones included, so the field may be out of date
// until Reconfigure or OnDisable refreshes it.
Vector3 Rigidbody::Velocity() const {
    if (!_slot.Registered()) {
        return _velocity;
    }
    return FromBt(_slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid->getLinearVelocity());
}

// The field is written in any case, so a velocity set before registration is kept for entry. On a
// registered kinematic body only the field changes, and Velocity() goes on reading Bullet.
void Rigidbody::SetVelocity(const Vector3& velocity) {
    _velocity = velocity;
    if (_slot.Registered() && !_isKinematic) {
        btRigidBody& rigid = *_slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid;
        rigid.setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        rigid.activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (!_slot.Registered()) {
        return _angularVelocity;
    }
    return FromBt(_slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid->getAngularVelocity());
}

// Follows the same rules as SetVelocity, for the spin in radians per second.
void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    _angularVelocity = angularVelocity;
    if (_slot.Registered() && !_isKinematic) {
        btRigidBody& rigid = *_slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid;
        rigid.setAngularVelocity(ToBt(angularVelocity));
        rigid.activate(true);
    }
}

// A push on an unregistered body is dropped, not stored for later, unlike a velocity given to
// SetVelocity.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!_slot.Registered() || _isKinematic) {
        return;
    }
    btRigidBody& rigid = *_slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid;
    // Wakes the body whatever the size of the force, even for a zero one.
    rigid.activate(true);
    switch (mode) {
    case ForceMode::Force:
        // Bullet adds this to the body's force total, which is turned into velocity during the
        // step.
        rigid.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels the division Bullet makes later: an acceleration of 3 on
        // mass 4 becomes a force of 12, and 12 / 4 is 3 again.
        rigid.applyCentralForce(ToBt(force * _mass));
        break;
    case ForceMode::Impulse:
        // Changes the velocity right here, by the impulse divided by the mass, so Velocity() shows
        // it before the next step.
        rigid.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        // Added straight to the velocity, so the mass plays no part.
        rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force));
        break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_slot.Registered() || _isKinematic) {
        return;
    }
    btRigidBody& rigid = *_slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid;
    rigid.activate(true);
    switch (mode) {
    case ForceMode::Force:
        rigid.applyTorque(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        // The inverse of the world-space inverse inertia is the inertia tensor itself. It does for
        // spin what the mass does in AddForce: with inertia 2 about the axis, an angular
        // acceleration of 3 needs a torque of 6.
        rigid.applyTorque(rigid.getInvInertiaTensorWorld().inverse() * ToBt(torque));
        break;
    case ForceMode::Impulse:
        rigid.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBt(torque));
        break;
    }
}

// Splits the push into a central force and a torque, and leaves waking the body and applying the
// mode to AddForce and AddTorque.
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!_slot.Registered() || _isKinematic) {
        return;
    }
    AddForce(force, mode);
    const btRigidBody& rigid = *_slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid;
    // The lever arm starts at the centre of mass, so a push there turns nothing. An arm of (2, 0,
    // 0) with a force of (0, 0, 5) gives a torque of (0, -10, 0).
    const Vector3 arm = position - FromBt(rigid.getCenterOfMassPosition());
    const Vector3 torque = glm::cross(arm, force);
    // Acceleration and velocity-change torques from a point push have no
    // meaning apart from the body's inertia: treat them as force and impulse.
    const ForceMode torqueMode = mode == ForceMode::Acceleration   ? ForceMode::Force
                                 : mode == ForceMode::VelocityChange ? ForceMode::Impulse
                                                                    : mode;
    AddTorque(torque, torqueMode);
}

// An unregistered body counts as awake, so false does not prove that it is being simulated.
bool Rigidbody::IsSleeping() const {
    if (!_slot.Registered()) {
        return false;
    }
    return !_slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid->isActive();
}

void Rigidbody::WakeUp() {
    if (_slot.Registered()) {
        _slot.world->Backend().bodies[static_cast<std::size_t>(_slot.index)].rigid->activate(true);
    }
}

// A registered collider is measured with the shape and pose the backend holds; otherwise a
// temporary shape is built from the current fields and transform. The box is aligned to the world
// axes, so it can be larger than a rotated shape.
Bounds Collider::GetBounds() const {
    btVector3 min;
    btVector3 max;
    if (_slot.Registered()) {
        const PhysicsWorldImpl& impl = _slot.world->Backend();
        const ColliderEntry& entry = impl.colliders[static_cast<std::size_t>(_slot.index)];
        entry.shape->getAabb(impl.ShapeTransform(_slot.index), min, max);
        return Bounds::FromMinMax(FromBt(min), FromBt(max));
    }
    const Transform& transform = GetTransform();
    const ColliderShape shape = Shape();
    const Vector3 scale = transform.LossyScale();
    const auto built = BuildShape(shape, scale);
    const Quaternion rotation = transform.Rotation();
    // The scale is applied to the centre before the rotation. With the object at (10, 0, 0), a
    // scaled centre of (1, 0, 0) and a quarter turn about Y, the shape sits at (10, 0, -1).
    const Vector3 center = transform.Position() + rotation * ScaledCenter(shape, scale);
    built->getAabb(btTransform(ToBt(rotation), ToBt(center)), min, max);
    return Bounds::FromMinMax(FromBt(min), FromBt(max));
}

}  // namespace platform
