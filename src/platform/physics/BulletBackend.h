#pragma once

// The Bullet side of PhysicsWorld. Only the physics backend's .cpp files
// include this; game code and every other header see none of it.

#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Joint;
class Rigidbody;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// A shape for `shape` at a world scale; radius 0 is kept as a tiny sphere so
// a point still finds what it lies in.
std::unique_ptr<btConvexShape> BuildShape(const ColliderShape& shape, const Vector3& scale);
// The shape's offset from its object's origin once scaled.
Vector3 ScaledCenter(const ColliderShape& shape, const Vector3& scale);

// What a Bullet collision object stands for, kept in its user indices.
enum class EntryKind : int { Solid = 0, Trigger = 1, Body = 2 };
inline EntryKind KindOf(const btCollisionObject* object) { return static_cast<EntryKind>(object->getUserIndex2()); }
inline bool TriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
    return KindOf(a) == EntryKind::Trigger || KindOf(b) == EntryKind::Trigger;
}

struct ColliderEntry {
    Collider* collider = nullptr;  // null: a free slot
    std::uint64_t serial = 0;
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone colliders only
    int body = -1;   // the body whose compound holds it, or the body a trigger rides with
    int child = -1;  // index in that body's compound; -1 when standalone
    int layer = 0;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    std::uint64_t syncedAt = 0;  // Transform::ChangeCount() when the pose above was taken
    std::uint64_t movedFor = 0;  // the step before which physics last moved it
    std::uint64_t pairedFor = 0;  // the step in which it entered the broad phase or was first tested against something
};

struct BodyEntry {
    Rigidbody* body = nullptr;  // null: a free slot
    std::uint64_t serial = 0;
    int depth = 0;  // in the object hierarchy: parents write their pose before children
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<int> children;  // collider slots in compound order
    // The transform pose as physics last left it; anything else was moved by game code.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    std::uint64_t syncedAt = 0;  // Transform::ChangeCount() when the pose above was taken
    std::uint64_t movedFor = 0;  // kinematic: the step before which its transform last moved it
    std::uint64_t awakeFor = 0;  // the last step it began awake (kinematic bodies always do)
    std::uint64_t pairedFor = 0;  // the step in which it entered the broad phase or was first tested against something
    // Velocities as the step began: what an impact reports, before the solver stopped it.
    btVector3 linearBefore{0, 0, 0};
    btVector3 angularBefore{0, 0, 0};
};

struct JointEntry {
    Joint* joint = nullptr;  // null: a free slot
    std::unique_ptr<btTypedConstraint> constraint;
    int bodyA = -1;
    int bodyB = -1;
};

// One pair that began to touch in the last step, as dispatch will deliver it.
struct EnterRecord {
    Handle<Collider> a;
    Handle<Collider> b;
    ContactPoint contact;  // normal from b toward a
    Vector3 velocityA{0, 0, 0};
    Vector3 velocityB{0, 0, 0};
    bool trigger = false;
};

// A pair that touches in this step, found while walking the manifolds.
struct TouchingPair {
    std::uint64_t key = 0;
    std::size_t order = 0;  // as found, to keep the first point of each pair
    int a = -1;
    int b = -1;
    btVector3 point;
    btVector3 normalOnB;  // from b toward a
};

struct PhysicsWorldImpl;

// Decides which pairs of collision objects are tested at all: never two
// triggers, never two solids of which neither can move, never two parts of
// one object or one body, never a trigger and its owner's own tree, only
// layers the matrix lets touch. A pair of solids
// is tested only while one of them is an awake body.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, PhysicsWorldImpl& impl);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    // Runs the narrow phase for a pair, except for a trigger pair already
    // tested in which neither side has moved since: its contacts stand. A
    // pair tested for the first time marks both sides (see Untouched).
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

private:
    PhysicsWorldImpl& _impl;
};

// The constraint solver with its work lists sized for a fight up front, so a
// step does not grow them from nothing as the first contacts come.
class PooledSolver final : public btSequentialImpulseConstraintSolver {
public:
    PooledSolver();
};

// The dynamics world with the work lists of its island step sized up front.
// Bullet grows them as a fight's contacts come and offers no way to reserve
// them but to use them once, so Reserve has the islands built and solved for
// a stand-in pile of bodies, contacts and joints, out of the broad phase:
// nothing of the pile is left behind, and what is simulated later does not
// change (only memory is kept).
class PooledWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void Reserve(int bodies, int contacts, int joints);
};

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorldImpl& impl) : _impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    PhysicsWorldImpl& _impl;
};

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    // Whether `other` belongs to the tree that `trigger` watches over for its
    // owner, and so never enters it.
    bool InTriggersOwnTree(const btCollisionObject* trigger, const btCollisionObject* other) const;
    // The collider a hit on `object` (child `child` of a body's compound) met, or -1.
    int ColliderOf(const btCollisionObject* object, int child) const;
    btTransform ShapeTransform(int slot) const;
    // Signed distance between a sphere and collider `slot`'s shape (negative: they overlap).
    float Distance(int slot, const btVector3& center, float radius) const;
    LayerMask CollidesWith(LayerMask layers) const;
    bool LayersTouch(int a, int b) const { return (matrix[a] & Layers::MaskOf(b)) != 0; }
    // Whether `object` may be somewhere else in the coming step than in the last.
    bool MayHaveMoved(const btCollisionObject* object) const;
    // Whether the step left the contacts of `object` in pairs of this kind
    // as they were: the narrow phase ran for none of them (see needsCollision
    // and NearCallback), nor did any start or end.
    bool Untouched(const btCollisionObject* object, bool triggerPair) const;
    void MarkPaired(const btCollisionObject* object);
    const btCollisionObject* ObjectOf(int colliderSlot) const;

    btDefaultCollisionConfiguration configuration;  // its pools sized for a fight
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    PairFilter filter;
    PooledSolver solver;
    PooledWorld world;

    std::vector<ColliderEntry> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyEntry> bodies;
    std::vector<int> freeBodies;
    std::vector<int> bodyOrder;  // body slots by (depth, serial)
    std::vector<JointEntry> joints;
    std::vector<int> freeJoints;
    bool jointsPending = false;
    std::uint64_t nextStep = 1;  // the number of the step Simulate runs next
    std::uint64_t nextSerial = 1;
    std::array<LayerMask, Layers::Count> matrix{};

    std::vector<std::uint64_t> touching;      // pairs touching after the last step, sorted
    std::vector<std::uint64_t> touchingNext;  // built during a step
    std::vector<std::uint64_t> carried;       // of those, the ones no manifold walk saw again
    std::vector<TouchingPair> found;
    std::vector<EnterRecord> enters;
    std::vector<EnterRecord> dispatching;

    // Query scratch, reused so a query allocates nothing.
    btSphereShape castSphere{0.5f};
    std::vector<int> scratch;
    std::uint64_t syncedAt = ~std::uint64_t{0};
};

// What PhysicsWorld keeps behind its header: the Bullet world and the
// operations its registration and stepping share.
struct PhysicsWorld::Impl : PhysicsWorldImpl {
    World* owner = nullptr;

    void AddStandalone(int slot);
    void RemoveStandalone(int slot);
    void RebuildCompound(int bodySlot);
    void ConfigureBody(int bodySlot);
    void AddBodyToWorld(int bodySlot);
    void DetachJointsOf(int bodySlot);
    void BuildPendingJoints();
    void SyncAll();
    void WriteDynamicPoses();
    void KeepVelocities();
    void CollectContacts();
    void RefreshFilters();
    Vector3 VelocityAt(int colliderSlot, const btVector3& point) const;
};

}  // namespace platform
