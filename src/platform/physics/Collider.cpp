/*
 * Ties a collider's life to the physics world: enabling registers it, and disabling or destroying
 * it unregisters it. The slot records whether and where it is registered, and later calls go
 * through that slot's world. Setters store the new value first and then report the change.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/FieldChecks.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <stdexcept>

namespace platform {

namespace physics_checks {

void Require(const std::string& problem, const char* what) {
    if (!problem.empty()) {
        throw std::invalid_argument(std::string(what) + " " + problem);
    }
}

}  // namespace physics_checks

// The slot is not copied, so the original's registration is not shared with the copy.
Collider::Collider(const Collider& other) : Component(other), _isTrigger(other._isTrigger), _center(other._center) {}

Collider::~Collider() {
    if (_slot.Registered()) {
        _slot.world->Unregister(*this);
    }
}

void Collider::Describe(TypeSchema<Collider>& schema) {
    schema.Field("_isTrigger", &Collider::_isTrigger)
        .Field("_center", &Collider::_center, &physics_checks::FiniteVector);
}

void Collider::SetIsTrigger(bool isTrigger) {
    // Setting the present value again does not disturb the registered shape.
    if (_isTrigger != isTrigger) {
        _isTrigger = isTrigger;
        ShapeChanged();
    }
}

void Collider::SetCenter(const Vector3& center) {
    // The check runs before the assignment, so a rejected centre leaves the old one in place.
    physics_checks::Require(physics_checks::FiniteVector(center), "collider centre");
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!HasGameObject()) {
        return nullptr;
    }
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
        if (Rigidbody* body = object->GetComponent<Rigidbody>()) {
            // The nearest Rigidbody decides: if it is not active and enabled the search ends with
            // null, even when an ancestor further up has an enabled one.
            return body->IsActiveAndEnabled() ? body : nullptr;
        }
    }
    return nullptr;
}

const std::string& Collider::Tag() const { return GetGameObject().Tag(); }

bool Collider::CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

int Collider::Layer() const { return GetGameObject().Layer(); }

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetGameObject().GetScene().GetWorld())) {
        physics->Register(*this);
    }
}

void Collider::OnDisable() {
    if (_slot.Registered()) {
        _slot.world->Unregister(*this);
    }
}

void Collider::ShapeChanged() {
    // While unregistered there is nothing to notify; the changed fields simply stay in the
    // collider.
    if (_slot.Registered()) {
        _slot.world->ShapeChanged(*this);
    }
}

}  // namespace platform
