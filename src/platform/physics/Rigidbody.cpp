/*
 * Keeps a body's settings and stored velocities in step with its entry in the physics world.
 * Setters write the field and then call Reconfigure, which saves the current motion before it
 * reports the change. OnEnable registers the body and OnDisable takes it out; in between, Velocity
 * and AngularVelocity read Bullet's object, and otherwise they return the stored fields.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/FieldChecks.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

namespace platform {

// Copies the settings only. The velocities and the slot start from their defaults: a copied slot
// would carry the source's registration, and the copy's destructor would then unregister with it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _isKinematic(other._isKinematic),
      _useGravity(other._useGravity),
      _drag(other._drag),
      _angularDrag(other._angularDrag) {}

Rigidbody::~Rigidbody() {
    if (_slot.Registered()) {
        _slot.world->Unregister(*this);
    }
}

void Rigidbody::Describe(TypeSchema<Rigidbody>& schema) {
    // Mass counts for a kinematic body too: it can be made dynamic at run
    // time (a ragdoll's bones when it dies).
    schema.Field("_mass", &Rigidbody::_mass, &physics_checks::Positive)
        .Field("_isKinematic", &Rigidbody::_isKinematic)
        .Field("_useGravity", &Rigidbody::_useGravity)
        .Field("_drag", &Rigidbody::_drag, &physics_checks::NonNegative)
        .Field("_angularDrag", &Rigidbody::_angularDrag, &physics_checks::NonNegative);
}

// The check runs before the write, so a rejected mass leaves the old one in force.
void Rigidbody::SetMass(float mass) {
    physics_checks::Require(physics_checks::Positive(mass), "mass");
    _mass = mass;
    Reconfigure();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    Reconfigure();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    Reconfigure();
}

void Rigidbody::SetDrag(float drag) {
    physics_checks::Require(physics_checks::NonNegative(drag), "drag");
    _drag = drag;
    Reconfigure();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    physics_checks::Require(physics_checks::NonNegative(angularDrag), "angular drag");
    _angularDrag = angularDrag;
    Reconfigure();
}

// Does nothing while unregistered: the changed field simply waits for registration.
void Rigidbody::Reconfigure() {
    if (_slot.Registered()) {
        // A kinematic body's velocity is the one its transform moved it with,
        // which it goes on with when it turns dynamic.
        _velocity = Velocity();
        _angularVelocity = AngularVelocity();
        // Called last, so the new setting and the saved velocities are both in the fields by then.
        _slot.world->BodyChanged(*this);
    }
}

void Rigidbody::OnEnable() {
    // Without a physics world the body stays unregistered, and its setters and velocities work on
    // the fields alone.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetGameObject().GetScene().GetWorld())) {
        physics->Register(*this);
    }
}

void Rigidbody::OnDisable() {
    if (_slot.Registered()) {
        // Read before Unregister: once the slot is released, Velocity() returns this field instead
        // of Bullet's value.
        _velocity = Velocity();
        _angularVelocity = AngularVelocity();
        _slot.world->Unregister(*this);
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Distance and direction are both taken from the lowered centre. With a modifier of 3, a body
    // 4 to the side of `position` is 5 away and is pushed along (0.8, 0.6, 0).
    const Vector3 center = position - Vector3(0, upwardsModifier, 0);
    const Vector3 offset = GetTransform().Position() - center;
    const float distance = glm::length(offset);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    // Force 500 with radius 10 at distance 4 gives a fall-off of 0.6 and so a push of 300.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the very centre there is no way out: push straight up.
    const Vector3 direction = distance > 1e-6f ? offset / distance : Vector3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

}  // namespace platform
