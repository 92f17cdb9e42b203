/*
 * Stores a joint's settings and puts the joint into, or takes it out of, the physics world.
 * OnEnable registers it, OnDisable and the destructor unregister it, and the setters store their
 * value and then go through Rebuild. _slot records whether and where the joint is registered;
 * while it is not, a setter just stores and the value waits for the next OnEnable.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/FieldChecks.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// _slot is left out, so a copy starts unregistered even when the original is in a world. The
// connected body is copied as a handle, so both joints refer to the same body.
Joint::Joint(const Joint& other)
    : Component(other),
      _kind(other._kind),
      _connectedBody(other._connectedBody),
      _anchor(other._anchor),
      _axis(other._axis),
      _swingLimit(other._swingLimit),
      _twistLimit(other._twistLimit),
      _lowLimit(other._lowLimit),
      _highLimit(other._highLimit) {}

Joint::~Joint() {
    // Covers a joint destroyed while still registered; the world would otherwise keep a reference
    // to a dead object.
    if (_slot.Registered()) {
        _slot.world->Unregister(*this);
    }
}

void Joint::Describe(TypeSchema<Joint>& schema) {
    schema.Field("_kind", &Joint::_kind)
        .Field("_connectedBody", &Joint::_connectedBody)
        .Field("_anchor", &Joint::_anchor, &physics_checks::FiniteVector)
        .Field("_axis", &Joint::_axis, &physics_checks::FiniteVector)
        .Field("_swingLimit", &Joint::_swingLimit, &physics_checks::NonNegative)
        .Field("_twistLimit", &Joint::_twistLimit, &physics_checks::NonNegative)
        .Field("_lowLimit", &Joint::_lowLimit)
        .Field("_highLimit", &Joint::_highLimit);
}

void Joint::SetKind(Kind kind) {
    _kind = kind;
    Rebuild();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = Handle<Rigidbody>(body);
    Rebuild();
}

void Joint::SetAnchor(const Vector3& anchor) {
    physics_checks::Require(physics_checks::FiniteVector(anchor), "joint anchor");
    _anchor = anchor;
    Rebuild();
}

void Joint::SetAxis(const Vector3& axis) {
    physics_checks::Require(physics_checks::FiniteVector(axis), "joint axis");
    _axis = axis;
    Rebuild();
}

void Joint::SetConeLimits(float swingDegrees, float twistDegrees) {
    physics_checks::Require(physics_checks::NonNegative(swingDegrees), "swing limit");
    physics_checks::Require(physics_checks::NonNegative(twistDegrees), "twist limit");
    _swingLimit = swingDegrees;
    _twistLimit = twistDegrees;
    Rebuild();
}

void Joint::SetHingeLimits(float lowDegrees, float highDegrees) {
    _lowLimit = lowDegrees;
    _highLimit = highDegrees;
    Rebuild();
}

void Joint::Rebuild() {
    if (_slot.Registered()) {
        // Fetched before Unregister, so that Register does not depend on what _slot holds
        // afterwards.
        PhysicsWorld& physics = *_slot.world;
        physics.Unregister(*this);
        physics.Register(*this);
    }
}

void Joint::OnEnable() {
    // If there is no physics world for the scene's world, the joint stays unregistered.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetGameObject().GetScene().GetWorld())) {
        physics->Register(*this);
    }
}

void Joint::OnDisable() {
    if (_slot.Registered()) {
        _slot.world->Unregister(*this);
    }
}

}  // namespace platform
