/*
 * Gives the box, sphere, capsule and convex mesh colliders their checked fields and a common
 * description. Setters validate, store and then call ShapeChanged, in that order, so a rejected
 * value changes nothing and the notice goes out with the new value in place. Shape() packs the
 * current fields into a ColliderShape whose kind tells the reader which of them count.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FieldChecks.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

#include <utility>

namespace platform {

void BoxCollider::Describe(TypeSchema<BoxCollider>& schema) {
    // The schema gets the same check as SetSize, so both hold the field to one rule.
    schema.Field("_size", &BoxCollider::_size, &physics_checks::NonNegativeVector);
}

void BoxCollider::SetSize(const Vector3& size) {
    physics_checks::Require(physics_checks::NonNegativeVector(size), "box size");
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Center();
    shape.size = _size;
    return shape;
}

void SphereCollider::Describe(TypeSchema<SphereCollider>& schema) {
    schema.Field("_radius", &SphereCollider::_radius, &physics_checks::NonNegative);
}

void SphereCollider::SetRadius(float radius) {
    physics_checks::Require(physics_checks::NonNegative(radius), "sphere radius");
    // Setting the radius it already has sends no notice, so code may set it repeatedly without
    // causing a shape change.
    if (radius != _radius) {
        _radius = radius;
        ShapeChanged();
    }
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Center();
    shape.radius = _radius;
    return shape;
}

void CapsuleCollider::Describe(TypeSchema<CapsuleCollider>& schema) {
    schema.Field("_radius", &CapsuleCollider::_radius, &physics_checks::NonNegative)
        .Field("_height", &CapsuleCollider::_height, &physics_checks::NonNegative)
        .Field("_direction", &CapsuleCollider::_direction, &physics_checks::Axis);
}

// Radius and height are checked separately and never against each other, so a height smaller than
// twice the radius is accepted and reaches Shape() as given.
void CapsuleCollider::SetRadius(float radius) {
    physics_checks::Require(physics_checks::NonNegative(radius), "capsule radius");
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    physics_checks::Require(physics_checks::NonNegative(height), "capsule height");
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    physics_checks::Require(physics_checks::Axis(direction), "capsule direction");
    _direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Center();
    shape.radius = _radius;
    shape.height = _height;
    shape.direction = _direction;
    return shape;
}

void MeshCollider::Describe(TypeSchema<MeshCollider>& schema) {
    schema.Field("_points", &MeshCollider::_points, &physics_checks::Points);
}

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    physics_checks::Require(physics_checks::Points(points), "mesh collider points");
    // Must follow the check, since the move empties the parameter.
    _points = std::move(points);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::ConvexMesh;
    shape.center = Center();
    // Points at this collider's own vector rather than copying it. The returned shape must not
    // outlive the collider, and a later SetPoints changes what it refers to.
    shape.points = &_points;
    return shape;
}

}  // namespace platform
