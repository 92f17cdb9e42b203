#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/PhysicsSlot.h"

namespace platform {

// How AddForce and its kin change a body's motion at the next physics step.
enum class ForceMode {
    Force,           // a force over one step: dv = F * step / mass
    Acceleration,    // dv = F * step, whatever the mass
    Impulse,         // dv = F / mass, at once
    VelocityChange,  // dv = F, at once
};

// A body that physics moves: the colliders on its object and below it (down
// to the next body) make its shape. A dynamic body writes its pose to its
// transform after every step; a kinematic one follows its transform (moved by
// game code or animation), pushes dynamic bodies and is pushed by nothing.
// Velocities are in units and radians per second, world space.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    static void Describe(TypeSchema<Rigidbody>& schema);

    float Mass() const { return _mass; }
    // Mass must be greater than 0 (std::invalid_argument otherwise).
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    // Turning a kinematic body dynamic keeps the velocity it was moving with.
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Forces add up and act at the next physics step (Force, Acceleration);
    // impulses and velocity changes act at once. Nothing on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force plus the torque it makes about the body's origin.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position` with `force` at the centre, falling
    // off linearly to nothing at `radius` (no push beyond it; radius 0: no
    // fall-off). `upwardsModifier` lowers the explosion's centre by that much,
    // which lifts what it pushes.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Reconfigure();

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    // Kept while the body is not in a physics world, and handed to it on entry.
    Vector3 _velocity{0, 0, 0};
    Vector3 _angularVelocity{0, 0, 0};
    PhysicsSlot _slot;
};

}  // namespace platform
