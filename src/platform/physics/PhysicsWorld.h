#pragma once

#include "platform/core/WorldSystem.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsLayers.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class Collider;
class Joint;
class Rigidbody;
class World;
struct PhysicsSettings;
struct PhysicsSnapshot;

// The physics of one world. It joins the world's frame loop as a system: in
// each fixed step, after FixedUpdate and the flows waiting for the step, it
// brings kinematic bodies and static colliders to their transforms, applies
// the forces added since the last step, simulates one step and writes the
// dynamic bodies' poses back to their transforms; then it reports the pairs
// that began to touch in that step (OnTriggerEnter, OnCollisionEnter on both
// sides).
//
// Contacts are delivered from a snapshot of the step's enters. A handler may
// disable, resize, deactivate or destroy anything and call back into physics;
// an enter whose collider has meanwhile left the world (disabled, inactive,
// destroyed) is skipped. Each pair is reported once per beginning of overlap.
//
// Colliders, bodies and joints register themselves when they are enabled, so
// one PhysicsWorld per World is made by whoever makes the world (the app, a
// test fixture) before content is spawned; those already enabled are picked
// up when it is made. It must go before the world does. Main thread only;
// the same content and inputs give the same poses bit for bit.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of `world`, or null.
    static PhysicsWorld* Find(const World& world);
    // The physics of World::Current(); std::logic_error without one.
    static PhysicsWorld& Current();

    void Simulate(float stepSeconds) override;
    void DispatchContacts() override;

    // Gravity and the layer collision matrix of the content.
    void Apply(const PhysicsSettings& settings);
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // The queries behind Physics (see Physics.h for their rules).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask);
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                   float maxDistance, LayerMask mask);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, LayerMask mask);
    int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                      std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask);
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, LayerMask mask,
                      QueryTriggers triggers);
    void SyncTransforms();

    // The debug picture, off by default: when on, DebugDraw appends the
    // outline of every collider in the world and a cross at each contact point
    // of the last step to `lines` (not cleared). The window draws it.
    bool DebugDrawEnabled() const { return _debugDraw; }
    void SetDebugDrawEnabled(bool enabled) { _debugDraw = enabled; }
    void DebugDraw(std::vector<DebugLine>& lines) const;

    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // The simulation as it stands, in plain numbers (see PhysicsSnapshot).
    PhysicsSnapshot Snapshot() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    struct Impl;

    Impl& Backend() const { return *_impl; }
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ShapeChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);

    World& _world;
    std::unique_ptr<Impl> _impl;
    bool _debugDraw = false;
};

}  // namespace platform
