/*
 * Runs one Bullet simulation for a World and keeps it in step with the transforms. Colliders,
 * bodies and joints register into slot tables; a solid collider under a registered body becomes
 * part of that body's shape, others stand alone as static objects. Simulate builds waiting joints,
 * pushes moved transforms in, steps Bullet, writes poses back and lists contacts that are new
 * since the last step. DispatchContacts hands that list to the components afterwards. Slot numbers
 * kept in Bullet's user indices lead back to the entries, and stamps holding nextStep tell what
 * moved, woke or joined.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BulletBackend.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// Sphere radius that stands for a point: small enough to be one, large
// enough for the narrow phase to work with.
constexpr float PointRadius = 1e-4f;
// How close solids count as touching; triggers need a real overlap.
constexpr float SolidContactDistance = 0.005f;
// Contact distance is a gap when positive and an overlap when negative. A point 0.003 apart
// therefore counts for two solids and not for a trigger, while exactly 0 counts for both, since
// only larger distances are skipped.
constexpr float TriggerContactDistance = 0.0f;

// What a world's lists are sized for when it is made: more than a fight of
// the game holds (a few hundred bodies, under a thousand touching pairs), so
// a step allocates nothing.
constexpr int ExpectedBodies = 1024;
// These are starting sizes and not limits. A world that outgrows them goes on working, but its
// lists and pools then take memory from the heap during a step.
constexpr int ExpectedContacts = 4096;
constexpr int ExpectedJoints = 512;

// Links a World to its physics so that Find can search by address. Neither pointer owns anything:
// the PhysicsWorld constructor adds the entry and its destructor takes it out.
struct Registry {
    const World* world;
    PhysicsWorld* physics;
};
std::vector<Registry>& Registered() {
    static std::vector<Registry> registered;
    return registered;
}

// Packs two collider slots into one key that does not depend on their order: the smaller goes in
// the low 32 bits, the larger in the high ones. Slots 7 and 3 give the same key as 3 and 7, with 3
// low and 7 high. Slots must not be negative. Unregister, ShapeChanged and CollectContacts unpack
// keys by hand, so the layout must stay the same in all of them.
std::uint64_t PairKey(int a, int b) {
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// Counts the ancestors: 0 for a root object, 2 for a grandchild. Bodies are sorted by it so that a
// parent comes before its children.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        ++depth;
    }
    return depth;
}

// The nearest body up the hierarchy that physics knows, or null.
Rigidbody* RegisteredBodyOf(const Collider& collider) {
    // The search starts at the collider's own object, and a disabled body is passed over in favour
    // of one further up. It tests for enabled, not for registered, so callers that need a slot
    // check the result's slot themselves.
    for (const GameObject* object = &collider.GetGameObject(); object != nullptr; object = object->Parent()) {
        if (Rigidbody* body = object->GetComponent<Rigidbody>()) {
            if (body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

// Calls one hook on the live, enabled components of an object. The name is used only for the log
// line when a handler throws.
template <class Hook>
void Deliver(GameObject& receiver, const char* hookName, Hook hook) {
    // Handlers may add components; those wait for the next contact.
    const std::size_t count = receiver.Components().size();
    // Goes by index because a handler may change the list while it is walked. The count taken
    // beforehand leaves out components added meanwhile, and the second bound ends the loop when
    // the list has shrunk: with 4 at the start and 3 left, index 2 is the last one called. The
    // component at index 0 is never called.
    for (std::size_t i = 1; i < count && i < receiver.Components().size(); ++i) {
        Component& component = *receiver.Components()[i];
        if (!component.IsAlive() || !component.IsActiveAndEnabled()) {
            continue;
        }
        // A handler that throws a std::exception is logged and the next component still gets its
        // call. Anything else thrown passes through to the caller.
        try {
            hook(component);
        } catch (const std::exception& error) {
            LogError("{} in {}: {}", hookName, component.DebugName(), error.what());
        }
    }
}

// The objects told about a contact of `collider`: its own, and its body's when that is another.
template <class Hook>
void DeliverToSide(Collider& collider, const char* hookName, Hook hook) {
    GameObject& own = collider.GetGameObject();
    Deliver(own, hookName, hook);
    // When the body sits on the collider's own object, its components have just been told;
    // comparing the addresses keeps them from hearing of the contact twice.
    if (Rigidbody* body = collider.AttachedRigidbody(); body != nullptr && &body->GetGameObject() != &own) {
        Deliver(body->GetGameObject(), hookName, hook);
    }
}

}  // namespace

// ---------------------------------------------------------------- shapes

Vector3 ScaledCenter(const ColliderShape& shape, const Vector3& scale) { return shape.center * scale; }

// Makes a Bullet shape with the scale already worked into its sizes, centred on its own origin;
// the collider's centre offset is left to the caller. Box, sphere and capsule use the scale
// without its sign, since a negative size means nothing to them. Sizes are raised to PointRadius
// where they would reach zero, so a flattened collider still has a shape to test.
std::unique_ptr<btConvexShape> BuildShape(const ColliderShape& shape, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        const Vector3 half = glm::max(shape.size * s * 0.5f, Vector3(PointRadius));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin sits inside the box; keep it from swallowing thin boxes.
        box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
        return box;
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
        // becomes 1.5.
        const float radius = std::max(shape.radius * std::max(s.x, std::max(s.y, s.z)), PointRadius);
        return std::make_unique<btSphereShape>(radius);
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(shape.direction, 0, 2);
        // The radius follows the larger of the two axes across the capsule, and the length follows
        // the axis along it.
        const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        const float radius = std::max(shape.radius * across, PointRadius);
        // The authored height includes both caps, while Bullet wants the distance between the cap
        // centres. Height 2 with radius 0.5 gives 1. When the caps use up the whole height the
        // result is held at 0, which leaves a ball.
        const float height = std::max(shape.height * s[axis] - 2.0f * radius, 0.0f);
        if (axis == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, height);
        }
        if (axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, height);
        }
        return std::make_unique<btCapsuleShape>(radius, height);
    }
    case ColliderShape::Kind::ConvexMesh: {
        // Points take the signed scale, so a mirrored object gets a mirrored hull. Passing false
        // puts off the bounding box, which is then worked out once after the last point. A missing
        // or empty mesh becomes a single point at the origin, so the hull is never without points.
        auto hull = std::make_unique<btConvexHullShape>();
        if (shape.points != nullptr) {
            for (const Vector3& point : *shape.points) {
                hull->addPoint(ToBt(point * scale), false);
            }
        }
        if (hull->getNumPoints() == 0) {
            hull->addPoint(btVector3(0, 0, 0), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    }
    // Reached only when the kind matches none of the cases; the caller still gets a shape, the
    // size of a point.
    return std::make_unique<btSphereShape>(PointRadius);
}

// ---------------------------------------------------------------- filtering

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!_impl.ShouldPair(a, b)) {
        return false;
    }
    // Solids touch again only when a body is awake (static objects are kept
    // asleep in Bullet's sense whatever they do, so test for bodies); a trigger is tested
    // whenever either side moved (see NearCallback), so one that appears
    // around resting bodies still finds them.
    const bool trigger = TriggerPair(a, b);
    // ConfigureBody keeps kinematic bodies in a state that never sleeps, so they count as awake
    // here even while they stand still. Standalone colliders never count, whatever their
    // activation state.
    const bool awakeA = KindOf(a) == EntryKind::Body && a->isActive();
    const bool awakeB = KindOf(b) == EntryKind::Body && b->isActive();
    if (!trigger && !awakeA && !awakeB) {
        return false;
    }
    // Bodies linked by a joint are refused here: BuildPendingJoints adds its constraints with
    // collision between the linked bodies turned off, and Bullet answers that through this check.
    return a->checkCollideWith(b) && b->checkCollideWith(a);
}

// Only the reference to impl may be stored here. PhysicsWorldImpl makes its dispatcher while it is
// still being built itself, so nothing may be read through it yet.
FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* configuration, PhysicsWorldImpl& impl)
    : btCollisionDispatcher(configuration), _impl(impl) {
    m_manifoldsPtr.reserve(ExpectedContacts);
}

// Sizes the solver's scratch arrays once. Bullet empties them between solves without giving up
// their memory, so the room made here lasts for the life of the solver.
PooledSolver::PooledSolver() {
    m_tmpSolverBodyPool.reserve(ExpectedBodies);
    m_tmpSolverContactConstraintPool.reserve(ExpectedContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(ExpectedContacts);
    m_tmpSolverNonContactConstraintPool.reserve(ExpectedBodies);
    m_orderTmpConstraintPool.reserve(ExpectedContacts);
    m_orderFrictionConstraintPool.reserve(ExpectedContacts);
    m_orderNonContactConstraintPool.reserve(ExpectedBodies);
    m_tmpConstraintSizesPool.reserve(ExpectedBodies);
}

void PooledWorld::Reserve(int bodies, int contacts, int joints) {
    // The pile's pairs go into a broad phase of its own, so the world's keeps
    // its proxies' numbering and its tree as they were.
    // (A plain list: the pile needs no tree, and a tree is slow to fill.)
    btBroadphaseInterface* own = getBroadphase();
    btSimpleBroadphase standIn(bodies + 1);
    setBroadphase(&standIn);
    btSphereShape ball(0.5f);
    std::vector<std::unique_ptr<btRigidBody>> pile;
    pile.reserve(static_cast<std::size_t>(bodies));
    for (int i = 0; i < bodies; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ball, btVector3(1, 1, 1));
        info.m_startWorldTransform.setOrigin(btVector3(static_cast<float>(i), 0, 0));
        pile.push_back(std::make_unique<btRigidBody>(info));
        addRigidBody(pile.back().get(), 0, 0);
    }
    // One island: a chain of pairs through the whole pile, with the contacts
    // (empty manifolds) and joints along it.
    btOverlappingPairCache& pairs = *standIn.getOverlappingPairCache();
    for (int i = 1; i < bodies; ++i) {
        pairs.addOverlappingPair(pile[static_cast<std::size_t>(i - 1)]->getBroadphaseHandle(),
                                 pile[static_cast<std::size_t>(i)]->getBroadphaseHandle());
    }
    for (int i = 0; i < contacts; ++i) {
        // Wraps round when there are more contacts than links: 1024 bodies have 1023 links, so
        // contact 1023 lands on link 0 again.
        const auto link = static_cast<std::size_t>(i % (bodies - 1));
        m_dispatcher1->getNewManifold(pile[link].get(), pile[link + 1].get());
    }
    std::vector<std::unique_ptr<btTypedConstraint>> links;
    links.reserve(static_cast<std::size_t>(joints));
    for (int i = 0; i < joints; ++i) {
        const auto link = static_cast<std::size_t>(i % (bodies - 1));
        links.push_back(std::make_unique<btPoint2PointConstraint>(*pile[link], *pile[link + 1], btVector3(0.5f, 0, 0),
                                                                  btVector3(-0.5f, 0, 0)));
        addConstraint(links.back().get(), true);
    }
    calculateSimulationIslands();
    solveConstraints(getSolverInfo());
    for (auto& link : links) {
        removeConstraint(link.get());
    }
    // Releases from the end of the list until none is left, so the list never has to be walked
    // while it shrinks.
    while (m_dispatcher1->getNumManifolds() > 0) {
        m_dispatcher1->releaseManifold(m_dispatcher1->getManifoldByIndexInternal(m_dispatcher1->getNumManifolds() - 1));
    }
    for (int i = 1; i < bodies; ++i) {
        pairs.removeOverlappingPair(pile[static_cast<std::size_t>(i - 1)]->getBroadphaseHandle(),
                                    pile[static_cast<std::size_t>(i)]->getBroadphaseHandle(), m_dispatcher1);
    }
    for (auto& body : pile) {
        removeRigidBody(body.get());
    }
    setBroadphase(own);
}

// Bullet calls this for each overlapping pair in a step. Solid pairs go straight to the default
// test, which asks needsCollision; only trigger pairs can be passed over early. The cast to
// FilteringDispatcher holds because the PhysicsWorldImpl constructor installs this callback on
// that very dispatcher.
void FilteringDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                       const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger = TriggerPair(a, b);
    PhysicsWorldImpl& impl = static_cast<FilteringDispatcher&>(dispatcher)._impl;
    // Must be read before the default callback, which creates the algorithm when it accepts a
    // pair. A pair that was refused still has none afterwards, so it stays fresh and is not
    // marked.
    const bool fresh = pair.m_algorithm == nullptr;
    // Nothing moved: the test would find what it found last time, and its
    // manifold still holds that, so the pair goes on touching or not.
    if (trigger && !fresh && !impl.MayHaveMoved(a) && !impl.MayHaveMoved(b)) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (fresh && pair.m_algorithm != nullptr) {
        // Tested for the first time: contacts may have begun between two
        // objects that lie still.
        impl.MarkPaired(a);
        impl.MarkPaired(b);
    }
}

// Decides whether two overlapping boxes become a pair at all. Both sides must accept the other: an
// object on layer 3 (group 8) and one on layer 5 (group 32) pair only if the first mask has bit 32
// and the second has bit 8. The cheap bit test runs first, so the clientObject pointers are
// followed only for pairs whose layers meet.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!_impl.ShouldPair(objectA, objectB)) {
        return false;
    }
    // Decided here, once per new overlap, and not in the per-step test: the
    // walk up the hierarchy is too dear to repeat for every pair every step.
    if (KindOf(objectA) == EntryKind::Trigger) {
        // The trigger has to be passed first, since the ownership test reads the collider entry of
        // its first argument. Two triggers cannot get this far, because ShouldPair has refused
        // them.
        return !_impl.InTriggersOwnTree(objectA, objectB);
    }
    if (KindOf(objectB) == EntryKind::Trigger) {
        return !_impl.InTriggersOwnTree(objectB, objectA);
    }
    return true;
}

namespace {

// Grows the pair cache's tables to hold `pairs` pairs by adding and removing
// that many between stand-in proxies: the cache offers no other way, and its
// tables keep their size once grown. Runs before the pair filter is set.
void GrowPairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    // Finds the smallest number of proxies with enough different pairs among them. For the 2048
    // pairs asked for by the constructor, 64 proxies give only 2016, so 65 are made, which give
    // 2080.
    int count = 2;
    while (count * (count - 1) / 2 < pairs) {
        ++count;
    }
    std::vector<btBroadphaseProxy> proxies(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        btBroadphaseProxy& proxy = proxies[static_cast<std::size_t>(i)];
        // The cache finds and orders pairs by these ids, so each must differ. Group and mask share
        // bit 1 because the cache drops pairs whose layers do not meet.
        proxy.m_uniqueId = i + 1;
        proxy.m_collisionFilterGroup = 1;
        proxy.m_collisionFilterMask = 1;
    }
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            cache.addOverlappingPair(&proxies[static_cast<std::size_t>(i)], &proxies[static_cast<std::size_t>(j)]);
        }
    }
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Each pair must go again before the function ends, as the cache holds pointers to
            // proxies in this local vector.
            cache.removeOverlappingPair(&proxies[static_cast<std::size_t>(i)], &proxies[static_cast<std::size_t>(j)],
                                        &dispatcher);
        }
    }
}

}  // namespace

namespace {

// A function, so that the sizes are ready in the constructor's initialiser list, where the
// collision configuration allocates its pools.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = ExpectedContacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = ExpectedContacts;
    return info;
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl()
    : configuration(PoolSizes()),
      dispatcher(&configuration, *this),
      filter(*this),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    // Until settings are applied or a pair is ignored, each layer collides with all the others and
    // with itself.
    matrix.fill(Layers::All);
    GrowPairCache(*world.getPairCache(), dispatcher, ExpectedContacts / 2);
    world.getSimulationIslandManager()->getUnionFind().allocate(ExpectedBodies);
    world.Reserve(ExpectedBodies, ExpectedContacts, ExpectedJoints);
    // The broad phase's tree walks keep their stacks, grown once for a fight.
    for (btDbvt& tree : broadphase.m_sets) {
        tree.m_stkStack.reserve(ExpectedContacts);
    }
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&FilteringDispatcher::NearCallback);
    // Bullet then refreshes bounding boxes only for active objects. Standalone colliders are kept
    // asleep, so whoever moves one must update its box by hand, as SyncAll does.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    found.reserve(ExpectedContacts);
    touching.reserve(ExpectedContacts);
    touchingNext.reserve(ExpectedContacts);
    carried.reserve(ExpectedContacts);
    // These two lists trade places in DispatchContacts, so they are given the same room.
    enters.reserve(ExpectedBodies);
    dispatching.reserve(ExpectedBodies);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Bullet's world touches every object still in it as it goes, so empty it first.
    for (JointEntry& joint : joints) {
        // Constraints go first because they refer to the bodies. Slots that are free, joints that
        // were never built and colliders that are part of a body hold no Bullet object of their
        // own, which the tests in these loops allow for.
        if (joint.constraint) {
            world.removeConstraint(joint.constraint.get());
        }
    }
    for (BodyEntry& body : bodies) {
        if (body.rigid) {
            world.removeRigidBody(body.rigid.get());
        }
    }
    for (ColliderEntry& collider : colliders) {
        if (collider.object) {
            world.removeCollisionObject(collider.object.get());
        }
    }
}

// The pair rules that do not depend on layers. Two triggers never pair, two solids pair only if at
// least one is dynamic, and a trigger pairs with any solid, even a wall. PairFilter asks when an
// overlap begins and needsCollision asks again before a pair is tested.
bool PhysicsWorldImpl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    const EntryKind kindA = KindOf(a);
    const EntryKind kindB = KindOf(b);
    if (kindA == EntryKind::Trigger && kindB == EntryKind::Trigger) {
        return false;
    }
    if (kindA != EntryKind::Trigger && kindB != EntryKind::Trigger) {
        // Solids: only a dynamic body makes a contact.
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            return false;
        }
    }
    // Parts of one object or of one body never touch each other (a barrel's
    // blast sphere and its own box).
    if (a->getUserPointer() == b->getUserPointer()) {
        return false;
    }
    // User index 3 holds the slot of the body an object belongs to, or -1 for none. The sign test
    // is needed because two unattached objects both hold -1 and would otherwise look like parts of
    // one body. A trigger with body 4 is refused against body 4 itself but not against body 5.
    const int bodyA = a->getUserIndex3();
    return bodyA < 0 || bodyA != b->getUserIndex3();
}

bool PhysicsWorldImpl::InTriggersOwnTree(const btCollisionObject* trigger, const btCollisionObject* other) const {
    // A trigger on a child object stands for its parent (a soldier's hit box,
    // a prop's breaking volume): the rest of that parent's tree (the
    // soldier's own bones, the prop's pieces) is never an arrival.
    const Collider& collider = *colliders[static_cast<std::size_t>(trigger->getUserIndex())].collider;
    const GameObject& own = collider.GetGameObject();
    // A trigger on a root object has no parent to stand for, so it stands for itself and its own
    // children are left out.
    const GameObject* owner = own.Parent() != nullptr ? own.Parent() : &own;
    for (const auto* object = static_cast<const GameObject*>(other->getUserPointer()); object != nullptr;
         object = object->Parent()) {
        if (object == owner) {
            return true;
        }
    }
    return false;
}

// Tells whether an object may have moved for the coming step. SyncAll stamps what it moves with
// nextStep, and Simulate raises that number only at its very end. A stamp of 12 therefore counts
// until step 12 is over and then goes stale without being reset. A dynamic body needs no stamp,
// since Bullet moves it for as long as it is awake.
bool PhysicsWorldImpl::MayHaveMoved(const btCollisionObject* object) const {
    const auto slot = static_cast<std::size_t>(object->getUserIndex());
    if (KindOf(object) != EntryKind::Body) {
        return colliders[slot].movedFor == nextStep;
    }
    if (!object->isKinematicObject()) {
        return object->isActive();
    }
    return bodies[slot].movedFor == nextStep;
}

// True when nothing can have caused this side of a pair to be tested again in this step. If both
// sides say so, the manifold still holds the previous result and CollectContacts carries the pair
// over. Being awake is read from the stamp set before the step, because a body may fall asleep
// during it.
bool PhysicsWorldImpl::Untouched(const btCollisionObject* object, bool triggerPair) const {
    const auto slot = static_cast<std::size_t>(object->getUserIndex());
    if (KindOf(object) != EntryKind::Body) {
        const ColliderEntry& entry = colliders[slot];
        return entry.movedFor != nextStep && entry.pairedFor != nextStep;
    }
    const BodyEntry& entry = bodies[slot];
    if (entry.movedFor == nextStep || entry.pairedFor == nextStep) {
        return false;
    }
    // Solids are tested while a body of the pair is awake, a kinematic one
    // always; triggers while a side may have moved, which a kinematic body
    // does only when its transform moves it.
    return (triggerPair && object->isKinematicObject()) || entry.awakeFor != nextStep;
}

void PhysicsWorldImpl::MarkPaired(const btCollisionObject* object) {
    const auto slot = static_cast<std::size_t>(object->getUserIndex());
    if (KindOf(object) == EntryKind::Body) {
        bodies[slot].pairedFor = nextStep;
    } else {
        colliders[slot].pairedFor = nextStep;
    }
}

// The way back from ColliderOf: a collider that is part of a body is represented by the rigid
// body, any other by its own object. Only slots in use may be asked for.
const btCollisionObject* PhysicsWorldImpl::ObjectOf(int colliderSlot) const {
    const ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    return entry.child >= 0 ? bodies[static_cast<std::size_t>(entry.body)].rigid.get() : entry.object.get();
}

// Finds the collider slot behind one side of a contact point. The child index follows the order of
// the body's children: with children 7 and 9, index 1 means 9. A body that uses its only shape
// directly has no useful child index, so its single collider is taken. With several children and
// no valid index the answer is -1, and the contact is dropped.
int PhysicsWorldImpl::ColliderOf(const btCollisionObject* object, int child) const {
    const int slot = object->getUserIndex();
    if (KindOf(object) != EntryKind::Body) {
        return slot;
    }
    const BodyEntry& body = bodies[static_cast<std::size_t>(slot)];
    if (child >= 0 && static_cast<std::size_t>(child) < body.children.size()) {
        return body.children[static_cast<std::size_t>(child)];
    }
    return body.children.size() == 1 ? body.children.front() : -1;
}

// The pose of the shape itself, with the collider's centre offset included. This also works for a
// body that uses its only shape directly, because RebuildCompound leaves that child in the
// compound.
btTransform PhysicsWorldImpl::ShapeTransform(int slot) const {
    const ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
    if (entry.child >= 0) {
        const BodyEntry& body = bodies[static_cast<std::size_t>(entry.body)];
        return body.rigid->getWorldTransform() * body.compound->getChildTransform(entry.child);
    }
    return entry.object->getWorldTransform();
}

// Distance from a sphere to one collider's surface, negative where they overlap and BT_LARGE_FLOAT
// when the narrow phase finds no answer. A wall 2 from the centre is 1.5 away for radius 0.5. For
// radius 0 the probe has radius 0.0001, so Bullet reports 1.9999 and the difference is added back
// to give 2.
float PhysicsWorldImpl::Distance(int slot, const btVector3& center, float radius) const {
    const ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
    btSphereShape probe(std::max(radius, PointRadius));
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&probe, entry.shape.get(), &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), center);
    input.m_transformB = ShapeTransform(slot);
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult) {
        return BT_LARGE_FLOAT;
    }
    // The probe's own size is not part of a point's distance.
    return radius < PointRadius ? result.m_distance + PointRadius : result.m_distance;
}

// Joins the matrix rows of the given layers. If one row allows layers 0 and 1 (bits 0011) and
// another allows layer 3 (1000), the result is 1011. No layers give an empty mask, so a body
// without colliders pairs with nothing.
LayerMask PhysicsWorldImpl::CollidesWith(LayerMask layers) const {
    LayerMask mask = 0;
    for (int layer = 0; layer < Layers::Count; ++layer) {
        if ((layers & Layers::MaskOf(layer)) != 0) {
            mask |= matrix[static_cast<std::size_t>(layer)];
        }
    }
    return mask;
}

// ---------------------------------------------------------------- the system



PhysicsWorld::PhysicsWorld(World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    // Checked before anything is registered, so a throw here leaves the world and the registry as
    // they were.
    if (Find(world) != nullptr) {
        throw std::logic_error("this world already has a physics world");
    }
    _impl->owner = &world;
    Registered().push_back({&world, this});
    world.AddSystem(*this);
    // Pick up what was enabled before physics came: bodies first, so their
    // colliders join them rather than standing alone.
    std::vector<Component*> found;
    // Components are gathered first and registered afterwards, in three passes over the same list.
    // The hierarchy is therefore not being walked while registration looks things up in it.
    for (const auto& scene : world.Scenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            scene->Root(i).VisitTree([&](GameObject& object) {
                for (const auto& component : object.Components()) {
                    if (component->IsAlive() && component->IsActiveAndEnabled()) {
                        found.push_back(component.get());
                    }
                }
            });
        }
    }
    for (Component* component : found) {
        if (auto* body = dynamic_cast<Rigidbody*>(component)) {
            Register(*body);
        }
    }
    for (Component* component : found) {
        if (auto* collider = dynamic_cast<Collider*>(component)) {
            Register(*collider);
        }
    }
    // Joints only take a slot at this point. Their constraints are built in the next Simulate,
    // when the bodies have theirs.
    for (Component* component : found) {
        if (auto* joint = dynamic_cast<Joint*>(component)) {
            Register(*joint);
        }
    }
}

// Components may outlive the physics, so each one still registered gets its slot cleared and no
// longer points here. The Bullet objects are taken down after this body has run, when _impl is
// destroyed.
PhysicsWorld::~PhysicsWorld() {
    _world.RemoveSystem(*this);
    auto& registered = Registered();
    registered.erase(std::remove_if(registered.begin(), registered.end(),
                                    [&](const Registry& entry) { return entry.physics == this; }),
                     registered.end());
    for (ColliderEntry& entry : _impl->colliders) {
        if (entry.collider != nullptr) {
            entry.collider->_slot.Clear();
        }
    }
    for (BodyEntry& entry : _impl->bodies) {
        if (entry.body != nullptr) {
            entry.body->_slot.Clear();
        }
    }
    for (JointEntry& entry : _impl->joints) {
        if (entry.joint != nullptr) {
            entry.joint->_slot.Clear();
        }
    }
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (const Registry& entry : Registered()) {
        if (entry.world == &world) {
            return entry.physics;
        }
    }
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    PhysicsWorld* physics = Find(World::Current());
    if (physics == nullptr) {
        throw std::logic_error("the running world has no physics; make a PhysicsWorld for it");
    }
    return *physics;
}

// Freed slots stay in the table to be used again, so they are subtracted: 5 entries with 2 free
// make 3 colliders.
std::size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.size() - _impl->freeColliders.size();
}

std::size_t PhysicsWorld::BodyCount() const { return _impl->bodies.size() - _impl->freeBodies.size(); }

// Replaces gravity and the whole matrix. Ignores from earlier settings or direct calls are
// dropped, because the matrix is filled with ones before the new pairs are taken out.
void PhysicsWorld::Apply(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    _impl->matrix.fill(Layers::All);
    for (const PhysicsLayer& layer : settings.layers) {
        for (const std::string& ignored : layer.ignores) {
            if (const auto other = settings.LayerIndex(ignored)) {
                IgnoreLayerCollision(layer.index, *other, true);
            }
        }
    }
    // Needed even though IgnoreLayerCollision refreshes by itself: settings that ignore nothing
    // never call it, yet the refilled matrix must still reach the objects already in the world.
    _impl->RefreshFilters();
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _impl->world.setGravity(ToBt(gravity));
    // Bodies keep the gravity they had when added; give them the new one.
    for (BodyEntry& body : _impl->bodies) {
        // Bodies that do not use gravity keep their zero. The others are also woken, since a
        // sleeping body would otherwise hang where it is until something touched it.
        if (body.rigid && body.body->UseGravity()) {
            body.rigid->setGravity(ToBt(gravity));
            body.rigid->activate();
        }
    }
}

// Changes both rows so that the matrix stays symmetric, which PairFilter relies on by asking both
// sides. Ignoring 3 and 5 takes bit 32 out of row 3 and bit 8 out of row 5. The same number twice
// makes a layer pass through itself. Each call brings every object into the broad phase again, so
// it is dear for frequent use.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        throw std::out_of_range("layers are 0 to 31");
    }
    auto& matrix = _impl->matrix;
    if (ignore) {
        matrix[static_cast<std::size_t>(a)] &= ~Layers::MaskOf(b);
        matrix[static_cast<std::size_t>(b)] &= ~Layers::MaskOf(a);
    } else {
        matrix[static_cast<std::size_t>(a)] |= Layers::MaskOf(b);
        matrix[static_cast<std::size_t>(b)] |= Layers::MaskOf(a);
    }
    _impl->RefreshFilters();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        throw std::out_of_range("layers are 0 to 31");
    }
    return !_impl->LayersTouch(a, b);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Register(Collider& collider) {
    if (collider._slot.Registered()) {
        return;
    }
    Impl& impl = *_impl;
    int slot;
    // The slot freed last is used first, which gives ShapeChanged the same slot back when a
    // collider leaves and returns at once.
    if (!impl.freeColliders.empty()) {
        slot = impl.freeColliders.back();
        impl.freeColliders.pop_back();
    } else {
        slot = static_cast<int>(impl.colliders.size());
        impl.colliders.emplace_back();
    }
    // Taken only after the table may have grown, since growing moves the entries and would leave
    // an earlier reference dangling.
    ColliderEntry& entry = impl.colliders[static_cast<std::size_t>(slot)];
    entry.collider = &collider;
    entry.serial = impl.nextSerial++;
    collider._slot.world = this;
    collider._slot.index = slot;

    Rigidbody* body = RegisteredBodyOf(collider);
    // A body that is enabled but not registered yet counts as none for now. The collider stands
    // alone until that body registers and takes it in.
    entry.body = body != nullptr && body->_slot.Registered() ? body->_slot.index : -1;
    // A trigger stays an object of its own even under a body, but its entry remembers the body,
    // which ShouldPair uses to keep the two apart and VelocityAt uses for its speed.
    if (entry.body >= 0 && !collider.IsTrigger()) {
        impl.bodies[static_cast<std::size_t>(entry.body)].children.push_back(slot);
        impl.RebuildCompound(entry.body);
    } else {
        impl.AddStandalone(slot);
    }
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider._slot.Registered()) {
        return;
    }
    Impl& impl = *_impl;
    const int slot = collider._slot.index;
    ColliderEntry& entry = impl.colliders[static_cast<std::size_t>(slot)];
    // Pairs it was part of end here, so a later return is a new enter.
    std::erase_if(impl.touching, [&](std::uint64_t key) {
        return static_cast<int>(key & 0xFFFFFFFFu) == slot || static_cast<int>(key >> 32) == slot;
    });
    // The child index tells where the collider lives. One that is part of a body must be taken off
    // the children list before the rebuild, or the rebuild would put it straight back.
    if (entry.child >= 0) {
        const int bodySlot = entry.body;
        std::erase(impl.bodies[static_cast<std::size_t>(bodySlot)].children, slot);
        entry.child = -1;
        entry.shape.reset();
        impl.RebuildCompound(bodySlot);
    } else {
        impl.RemoveStandalone(slot);
    }
    // An empty entry has a null collider, which is how the loops over the table recognise a free
    // slot. The slot is handed back only after its Bullet object is gone.
    entry = ColliderEntry{};
    impl.freeColliders.push_back(slot);
    collider._slot.Clear();
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    // A trigger that becomes solid (or back) changes where it lives; simplest
    // is to leave and come again, which keeps its pairs.
    Impl& impl = *_impl;
    // The collider must be registered: its slot is used here without a check.
    const int slot = collider._slot.index;
    ColliderEntry& entry = impl.colliders[static_cast<std::size_t>(slot)];
    const bool wantsChild = entry.body >= 0 && !collider.IsTrigger();
    const bool isChild = entry.child >= 0;
    if (wantsChild != isChild) {
        // Copied because Unregister strikes this collider's pairs from the live list. Without
        // putting them back, a collider that only changed its kind would report its old contacts
        // as new.
        const std::vector<std::uint64_t> kept = impl.touching;
        Unregister(collider);
        Register(collider);
        const int now = collider._slot.index;
        for (std::uint64_t key : kept) {
            const int low = static_cast<int>(key & 0xFFFFFFFFu);
            const int high = static_cast<int>(key >> 32);
            if (low == slot || high == slot) {
                // The key is built again rather than patched, as another slot number could change
                // which half is the smaller. Inserting at the lower bound keeps the list sorted,
                // which the binary search and the merge in CollectContacts depend on.
                const std::uint64_t moved = PairKey(low == slot ? now : low, high == slot ? now : high);
                impl.touching.insert(std::lower_bound(impl.touching.begin(), impl.touching.end(), moved), moved);
            }
        }
        return;
    }
    if (isChild) {
        impl.RebuildCompound(entry.body);
        return;
    }
    // For a collider standing alone, rebuilding the object is the whole change, as the shape and
    // its offset are made afresh from the component.
    impl.RemoveStandalone(slot);
    impl.AddStandalone(slot);
}

// Makes the Bullet object for a collider that is not part of a body's shape. The slot must hold a
// collider and no object. It also records pose, scale, layer and change count, which SyncAll later
// compares against.
void PhysicsWorld::Impl::AddStandalone(int slot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
    Collider& collider = *entry.collider;
    const Transform& transform = collider.GetTransform();
    entry.position = transform.Position();
    entry.rotation = transform.Rotation();
    entry.scale = transform.LossyScale();
    entry.syncedAt = Transform::ChangeCount();
    entry.layer = collider.Layer();
    // Marks the object as new for the coming step, so that its contacts are looked at even if it
    // and its neighbours lie still.
    entry.pairedFor = nextStep;
    const ColliderShape shape = collider.Shape();
    entry.shape = BuildShape(shape, entry.scale);
    entry.child = -1;

    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape.get());
    // The centre is scaled, then turned, then added to the position. At (10, 0, 0) with scale 2
    // and centre (0, 1, 0), an unturned shape sits at (10, 2, 0).
    const btVector3 offset = ToBt(entry.rotation * ScaledCenter(shape, entry.scale));
    object.setWorldTransform(btTransform(ToBt(entry.rotation), ToBt(entry.position) + offset));
    const bool trigger = collider.IsTrigger();
    // Standalone objects are static to Bullet, so the solver never moves them. A trigger also
    // gives no contact response: contacts are found and reported, but nothing is pushed.
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // The links back from Bullet: own slot, kind of entry, slot of the body or -1, and the game
    // object. The filters and CollectContacts read them, so they are set before the object enters
    // the world.
    object.setUserIndex(slot);
    object.setUserIndex2(static_cast<int>(trigger ? EntryKind::Trigger : EntryKind::Solid));
    object.setUserIndex3(entry.body);
    object.setUserPointer(&collider.GetGameObject());
    const LayerMask layers = Layers::MaskOf(entry.layer);
    world.addCollisionObject(&object, static_cast<int>(layers), static_cast<int>(CollidesWith(layers)));
    // Asleep, as Bullet keeps its own static bodies: it would otherwise
    // recompute the box of every wall and trigger each step and hand it to
    // the broad phase, which takes that for a move. SyncAll updates the box
    // of one that game code moved.
    object.setActivationState(ISLAND_SLEEPING);
}

// Takes the object out of the world first, then frees it, then the shape it pointed at. The slot
// stays with its collider, so AddStandalone may follow directly. A slot without an object is let
// through.
void PhysicsWorld::Impl::RemoveStandalone(int slot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
    if (entry.object) {
        world.removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    entry.shape.reset();
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Register(Rigidbody& body) {
    if (body._slot.Registered()) {
        return;
    }
    Impl& impl = *_impl;
    int slot;
    if (!impl.freeBodies.empty()) {
        slot = impl.freeBodies.back();
        impl.freeBodies.pop_back();
    } else {
        slot = static_cast<int>(impl.bodies.size());
        impl.bodies.emplace_back();
    }
    BodyEntry& entry = impl.bodies[static_cast<std::size_t>(slot)];
    entry.body = &body;
    entry.serial = impl.nextSerial++;
    entry.depth = Depth(body.GetGameObject());
    body._slot.world = this;
    body._slot.index = slot;

    const Transform& transform = body.GetTransform();
    entry.position = transform.Position();
    entry.rotation = transform.Rotation();
    entry.syncedAt = Transform::ChangeCount();
    // Without a dynamic tree a compound is tested child by child, which
    // allocates nothing per query; bodies have few children.
    entry.compound = std::make_unique<btCompoundShape>(false);
    // No motion state is given, so Bullet reports poses to nobody; WriteDynamicPoses reads them
    // after the step.
    btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, entry.compound.get());
    entry.rigid = std::make_unique<btRigidBody>(info);
    entry.rigid->setUserIndex(slot);
    entry.rigid->setUserIndex2(static_cast<int>(EntryKind::Body));
    entry.rigid->setUserIndex3(slot);
    entry.rigid->setUserPointer(&body.GetGameObject());
    const btTransform pose(ToBt(entry.rotation), ToBt(entry.position));
    entry.rigid->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the way between this pose and the current
    // one. Starting them equal avoids a burst of speed from the origin to the first position.
    entry.rigid->setInterpolationWorldTransform(pose);

    // Keeps bodyOrder sorted by depth, then by age. With depths 0, 0, 1 in the list, a new root
    // body goes in third place, before the child body. SyncAll and WriteDynamicPoses walk this
    // order.
    const auto order = std::upper_bound(impl.bodyOrder.begin(), impl.bodyOrder.end(), slot, [&](int a, int b) {
        const BodyEntry& x = impl.bodies[static_cast<std::size_t>(a)];
        const BodyEntry& y = impl.bodies[static_cast<std::size_t>(b)];
        return x.depth != y.depth ? x.depth < y.depth : x.serial < y.serial;
    });
    impl.bodyOrder.insert(order, slot);

    // Colliders already in the world below this body now move with it.
    for (Collider* collider : body.GetGameObject().GetComponentsInChildren<Collider>(true)) {
        if (!collider->_slot.Registered() || RegisteredBodyOf(*collider) != &body) {
            continue;
        }
        ColliderEntry& child = impl.colliders[static_cast<std::size_t>(collider->_slot.index)];
        // A trigger keeps its own object and only learns which body it belongs to. A solid
        // standing alone gives its object up, and RebuildCompound makes its shape anew as part of
        // the body.
        if (collider->IsTrigger()) {
            child.body = slot;
            child.object->setUserIndex3(slot);
        } else if (child.child < 0) {
            impl.RemoveStandalone(collider->_slot.index);
            child.body = slot;
            entry.children.push_back(collider->_slot.index);
        }
    }
    body._velocity = Vector3(0);
    impl.ConfigureBody(slot);
    impl.RebuildCompound(slot);
    impl.AddBodyToWorld(slot);
    // A joint may have been waiting for this body, so the next Simulate tries the unbuilt ones
    // again.
    impl.jointsPending = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body._slot.Registered()) {
        return;
    }
    Impl& impl = *_impl;
    const int slot = body._slot.index;
    // Joints come off first, while both of their bodies are still in the world. They keep their
    // slots and are built again if the body returns.
    impl.DetachJointsOf(slot);
    BodyEntry& entry = impl.bodies[static_cast<std::size_t>(slot)];
    impl.world.removeRigidBody(entry.rigid.get());
    // Its colliders stay in the world, standing alone (or riding with a body above).
    const std::vector<int> children = std::move(entry.children);
    entry.children.clear();
    for (ColliderEntry& collider : impl.colliders) {
        // Finds the triggers that belonged to this body. They are objects of their own and stay as
        // they are, except that they must forget a slot which another body may soon take.
        if (collider.collider != nullptr && collider.body == slot && collider.child < 0 && collider.object) {
            collider.body = -1;
            collider.object->setUserIndex3(-1);
        }
    }
    std::erase(impl.bodyOrder, slot);
    // Emptying the entry destroys the rigid body and its compound, which is why the removal from
    // the world and the copy of the children come earlier.
    entry = BodyEntry{};
    impl.freeBodies.push_back(slot);
    body._slot.Clear();
    for (int child : children) {
        ColliderEntry& collider = impl.colliders[static_cast<std::size_t>(child)];
        collider.child = -1;
        collider.body = -1;
        Collider& owner = *collider.collider;
        // Re-enter as if newly enabled, keeping the slot and its pairs.
        if (Rigidbody* above = RegisteredBodyOf(owner); above != nullptr && above != &body &&
                                                        above->_slot.Registered()) {
            collider.body = above->_slot.index;
            impl.bodies[static_cast<std::size_t>(collider.body)].children.push_back(child);
            impl.RebuildCompound(collider.body);
        } else {
            impl.AddStandalone(child);
        }
    }
}

// The body leaves the world while its mass and flags change, because Bullet files a body by its
// static flag and sets up its gravity as it enters. The body must be registered.
void PhysicsWorld::BodyChanged(Rigidbody& body) {
    Impl& impl = *_impl;
    const int slot = body._slot.index;
    btRigidBody& rigid = *impl.bodies[static_cast<std::size_t>(slot)].rigid;
    impl.world.removeRigidBody(&rigid);
    impl.ConfigureBody(slot);
    impl.AddBodyToWorld(slot);
}

// Copies the component's settings into the Bullet body. It does not touch the world's lists;
// BodyChanged and RebuildCompound take the body out around it.
void PhysicsWorld::Impl::ConfigureBody(int slot) {
    BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
    Rigidbody& body = *entry.body;
    btRigidBody& rigid = *entry.rigid;
    const bool kinematic = body.IsKinematic();
    // Both bits are cleared first, so a body that stops being kinematic does not keep either and
    // becomes dynamic again.
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rigid.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (entry.compound->getNumChildShapes() > 0) {
            rigid.getCollisionShape()->calculateLocalInertia(body.Mass(), inertia);
        } else {
            // A body without shapes has nothing to work an inertia out from and gets 0.4 times its
            // mass on each axis, as a solid ball of radius 1 would have. Zero would leave it
            // unable to turn.
            inertia.setValue(body.Mass() * 0.4f, body.Mass() * 0.4f, body.Mass() * 0.4f);
        }
    }
    // Mass 0 tells Bullet that no force can move the body, so a kinematic one pushes others
    // without being pushed back.
    rigid.setMassProps(kinematic ? 0.0f : body.Mass(), inertia);
    rigid.updateInertiaTensor();
    // Turns an open-ended drag into Bullet's damping, the share of speed lost per second, which
    // must stay within 0 and 1. Drag 0 gives 0, drag 1 gives 0.5 and drag 4 gives 0.8. The cap at
    // 1000 gives about 0.999, and keeps an infinite drag from becoming infinity divided by
    // infinity.
    rigid.setDamping(std::min(body.Drag(), 1000.0f) / (1.0f + std::min(body.Drag(), 1000.0f)),
                     std::min(body.AngularDrag(), 1000.0f) / (1.0f + std::min(body.AngularDrag(), 1000.0f)));
    rigid.setFlags(body.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Forced: Bullet never lets a body out of DISABLE_DEACTIVATION otherwise,
    // and a body that was kinematic once (a ragdoll bone before its death)
    // must still come to rest and sleep.
    rigid.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rigid.setDeactivationTime(0);
    if (!kinematic) {
        rigid.setLinearVelocity(ToBt(body._velocity));
        rigid.setAngularVelocity(ToBt(body._angularVelocity));
    } else {
        // The next step works out its velocity from where its transform moves it.
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    }
}

// The body enters with the layers of all its colliders joined: colliders on layers 1 and 4 make
// group 2 + 16 = 18. That is coarser than the single colliders, so CollectContacts checks the
// layers of each touching pair once more. Without colliders group and mask are 0, and the body
// still moves but meets nothing.
void PhysicsWorld::Impl::AddBodyToWorld(int slot) {
    BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
    LayerMask layers = 0;
    for (int child : entry.children) {
        layers |= Layers::MaskOf(colliders[static_cast<std::size_t>(child)].layer);
    }
    world.addRigidBody(entry.rigid.get(), static_cast<int>(layers), static_cast<int>(CollidesWith(layers)));
    entry.pairedFor = nextStep;
    // Written after the add, because adding a body may set its gravity from the world.
    entry.rigid->setGravity(entry.body->UseGravity() ? world.getGravity() : btVector3(0, 0, 0));
}

// Makes the body's shape from its list of children and brings their cached pose, scale and layer
// up to date. Callers change the list first and then call this.
void PhysicsWorld::Impl::RebuildCompound(int slot) {
    BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
    btCompoundShape& compound = *entry.compound;
    // The compound only points at the shapes, which the collider entries own, so it is emptied
    // before those shapes are replaced below.
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    const Transform& bodyTransform = entry.body->GetTransform();
    const Quaternion bodyRotation = bodyTransform.Rotation();
    const Vector3 bodyPosition = bodyTransform.Position();
    const Quaternion inverse = glm::inverse(bodyRotation);
    for (std::size_t i = 0; i < entry.children.size(); ++i) {
        const int child = entry.children[i];
        ColliderEntry& collider = colliders[static_cast<std::size_t>(child)];
        const Transform& transform = collider.collider->GetTransform();
        collider.scale = transform.LossyScale();
        collider.layer = collider.collider->Layer();
        collider.position = transform.Position();
        collider.rotation = transform.Rotation();
        const ColliderShape shape = collider.collider->Shape();
        collider.shape = BuildShape(shape, collider.scale);
        // Same number as the place in the children list. ColliderOf and ShapeTransform depend on
        // the two staying equal.
        collider.child = static_cast<int>(i);
        collider.body = slot;
        const Vector3 world = collider.position + collider.rotation * ScaledCenter(shape, collider.scale);
        // Takes the world pose into the body's frame. For a body at (10, 0, 0) turned half round
        // about y, a collider at (11, 0, 0) gets the local position (-1, 0, 0).
        const btTransform local(ToBt(inverse * collider.rotation), ToBt(inverse * (world - bodyPosition)));
        compound.addChildShape(local, collider.shape.get());
    }
    compound.recalculateLocalAabb();
    // One collider at the body's origin (a crate, a ball, a bone) is the
    // body's shape itself: no compound to test child by child, and no
    // compound pair algorithm to make when it meets something new.
    btCollisionShape* shape = &compound;
    if (compound.getNumChildShapes() == 1) {
        const btTransform& local = compound.getChildTransform(0);
        // The shortcut drops the local pose, so it is taken only when that pose is practically
        // none: no offset, and a turn below a millionth of a radian.
        if (local.getOrigin().fuzzyZero() && local.getRotation().angle(btQuaternion::getIdentity()) < 1e-6f) {
            shape = compound.getChildShape(0);
        }
    }
    entry.rigid->setCollisionShape(shape);
    if (entry.rigid->isInWorld()) {
        // The layers and the inertia follow what it is made of now.
        entry.body->_velocity = FromBt(entry.rigid->getLinearVelocity());
        // ConfigureBody writes the component's stored velocities into Bullet, so the current ones
        // are saved first. Otherwise a flying body that gains or loses a collider would jump back
        // to an older speed.
        entry.body->_angularVelocity = FromBt(entry.rigid->getAngularVelocity());
        world.removeRigidBody(entry.rigid.get());
        ConfigureBody(slot);
        AddBodyToWorld(slot);
    }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::Register(Joint& joint) {
    if (joint._slot.Registered()) {
        return;
    }
    Impl& impl = *_impl;
    int slot;
    if (!impl.freeJoints.empty()) {
        slot = impl.freeJoints.back();
        impl.freeJoints.pop_back();
    } else {
        slot = static_cast<int>(impl.joints.size());
        impl.joints.emplace_back();
    }
    // Only the slot is filled here. The constraint waits for the next Simulate, so a joint may
    // register before the bodies it connects.
    impl.joints[static_cast<std::size_t>(slot)].joint = &joint;
    joint._slot.world = this;
    joint._slot.index = slot;
    impl.jointsPending = true;
}

void PhysicsWorld::Unregister(Joint& joint) {
    if (!joint._slot.Registered()) {
        return;
    }
    Impl& impl = *_impl;
    const int slot = joint._slot.index;
    JointEntry& entry = impl.joints[static_cast<std::size_t>(slot)];
    // A joint still waiting for a body has no constraint. One that has must leave the world before
    // the entry is emptied, as that destroys it.
    if (entry.constraint) {
        impl.world.removeConstraint(entry.constraint.get());
    }
    entry = JointEntry{};
    impl.freeJoints.push_back(slot);
    joint._slot.Clear();
}

void PhysicsWorld::Impl::DetachJointsOf(int bodySlot) {
    // A constraint must leave before either of its bodies does.
    for (JointEntry& entry : joints) {
        // A joint to the world stores -1 for its second body, which matches no slot. The entry
        // keeps its joint and loses only the constraint, so BuildPendingJoints can make it again.
        if (entry.constraint && (entry.bodyA == bodySlot || entry.bodyB == bodySlot)) {
            world.removeConstraint(entry.constraint.get());
            entry.constraint.reset();
            entry.bodyA = -1;
            entry.bodyB = -1;
            jointsPending = true;
        }
    }
}

// Builds the constraints that are missing and whose bodies are here. The flag is cleared first and
// raised again for a joint that still has to wait, so such a joint is tried at each Simulate until
// its bodies are registered.
void PhysicsWorld::Impl::BuildPendingJoints() {
    jointsPending = false;
    for (JointEntry& entry : joints) {
        if (entry.joint == nullptr || entry.constraint) {
            continue;
        }
        Joint& joint = *entry.joint;
        Rigidbody* own = joint.GetGameObject().GetComponent<Rigidbody>();
        Rigidbody* other = joint.ConnectedBody();
        // The joint needs a registered body on its own object. No connected body at all means a
        // joint to the world, while a connected one that is not registered yet means waiting.
        if (own == nullptr || !own->_slot.Registered() || (other != nullptr && !other->_slot.Registered())) {
            jointsPending = true;  // a body is still to come
            continue;
        }
        btRigidBody& a = *bodies[static_cast<std::size_t>(own->_slot.index)].rigid;
        const btTransform poseA = a.getWorldTransform();
        const Vector3 anchorWorld = joint.GetTransform().TransformPoint(joint.Anchor());
        // An axis of almost no length cannot be normalised without dividing by about zero, so x
        // stands in for it.
        const Vector3 axis = glm::length(joint.Axis()) > 1e-6f ? glm::normalize(joint.Axis()) : Vector3(1, 0, 0);
        const btVector3 pivotA = poseA.invXform(ToBt(anchorWorld));
        constexpr float Radians = 3.14159265358979f / 180.0f;
        std::unique_ptr<btTypedConstraint> constraint;
        if (joint.GetKind() == Joint::Kind::Hinge) {
            if (other != nullptr) {
                btRigidBody& b = *bodies[static_cast<std::size_t>(other->_slot.index)].rigid;
                const btTransform poseB = b.getWorldTransform();
                // The axis is given in the first body's frame. It is turned into the world and
                // from there into the second body's frame, where the transposed basis serves as
                // the inverse rotation, so both sides agree on one line.
                const btVector3 axisWorld = poseA.getBasis() * ToBt(axis);
                auto hinge = std::make_unique<btHingeConstraint>(a, b, pivotA, poseB.invXform(ToBt(anchorWorld)), ToBt(axis),
                                                                 poseB.getBasis().transpose() * axisWorld);
                // Limits are authored in degrees and Bullet takes radians: 90 becomes about 1.571.
                hinge->setLimit(joint.LowLimit() * Radians, joint.HighLimit() * Radians);
                constraint = std::move(hinge);
            } else {
                auto hinge = std::make_unique<btHingeConstraint>(a, pivotA, ToBt(axis));
                hinge->setLimit(joint.LowLimit() * Radians, joint.HighLimit() * Radians);
                constraint = std::move(hinge);
            }
        } else {
            // The cone opens about the frame's x axis, turned onto the authored axis.
            const btTransform frameA(shortestArcQuat(btVector3(1, 0, 0), ToBt(axis)), pivotA);
            std::unique_ptr<btConeTwistConstraint> cone;
            if (other != nullptr) {
                btRigidBody& b = *bodies[static_cast<std::size_t>(other->_slot.index)].rigid;
                // Chosen so that both frames coincide in the world at this moment. The pose the
                // bodies have when the joint is built is therefore its rest pose, from which swing
                // and twist are measured.
                const btTransform frameB = b.getWorldTransform().inverse() * poseA * frameA;
                cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
            } else {
                cone = std::make_unique<btConeTwistConstraint>(a, frameA);
                // Bullet puts the world's end of such a cone at the world's
                // origin; it belongs where the anchor is now.
                cone->setFrames(frameA, poseA * frameA);
            }
            // The same limit for both swing directions makes the cone round.
            cone->setLimit(joint.SwingLimit() * Radians, joint.SwingLimit() * Radians, joint.TwistLimit() * Radians);
            constraint = std::move(cone);
        }
        entry.bodyA = own->_slot.index;
        entry.bodyB = other != nullptr ? other->_slot.index : -1;
        // True keeps the two linked bodies from colliding with each other. The world holds only a
        // pointer; the entry takes ownership on the next line, and the address stays the same.
        world.addConstraint(constraint.get(), true);
        entry.constraint = std::move(constraint);
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Simulate(float stepSeconds) {
    Impl& impl = *_impl;
    if (impl.jointsPending) {
        impl.BuildPendingJoints();
    }
    impl.SyncAll();
    // Must follow SyncAll, which may wake or rebuild a body, and precede the step, which changes
    // the speeds recorded here.
    impl.KeepVelocities();
    // With 0 as the number of substeps, Bullet makes one step of exactly this length and saves no
    // left-over time for later.
    impl.world.stepSimulation(stepSeconds, 0, stepSeconds);
    impl.WriteDynamicPoses();
    impl.CollectContacts();
    impl.syncedAt = ~std::uint64_t{0};
    // Comes last, because CollectContacts still compares the stamps with the number of this step.
    ++impl.nextStep;
}

void PhysicsWorld::SyncTransforms() { _impl->SyncAll(); }

// Brings Bullet up to date with transforms and layers that changed since the last time. The change
// count gives a quick way out for an object nobody touched, and comparing poses then sorts out
// changes that left it in place.
void PhysicsWorld::Impl::SyncAll() {
    // Kinematic bodies go where their transforms are; a dynamic body whose
    // transform game code moved is put there (and woken).
    for (int slot : bodyOrder) {
        BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
        for (int child : entry.children) {
            const ColliderEntry& collider = colliders[static_cast<std::size_t>(child)];
            // A body's layers are fixed as it enters the world, so one changed child is reason to
            // rebuild. The rebuild reads the layers of all its children again, hence the break.
            if (collider.collider->Layer() != collider.layer) {
                RebuildCompound(slot);
                break;
            }
        }
        const Transform& transform = entry.body->GetTransform();
        if (!transform.ChangedSince(entry.syncedAt)) {
            continue;
        }
        entry.syncedAt = Transform::ChangeCount();
        Vector3 position;
        Quaternion rotation;
        transform.GetPositionAndRotation(position, rotation);
        // Exact comparison is intended: WriteDynamicPoses stores the very values it reads back, so
        // physics' own writes are not taken for a move by game code.
        if (position == entry.position && rotation == entry.rotation) {
            continue;
        }
        entry.position = position;
        entry.rotation = rotation;
        entry.movedFor = nextStep;
        btRigidBody& rigid = *entry.rigid;
        const btTransform pose(ToBt(rotation), ToBt(position));
        rigid.setWorldTransform(pose);
        // A dynamic body is teleported: its earlier pose is moved along, so the jump gives it no
        // speed. A kinematic body keeps the earlier pose, and the step gets its velocity from the
        // difference; 0.1 covered in a step of 0.02 seconds makes 5 per second.
        if (!entry.body->IsKinematic()) {
            rigid.setInterpolationWorldTransform(pose);
            rigid.activate(true);
        }
        world.updateSingleAabb(&rigid);
    }
    for (std::size_t slot = 0; slot < colliders.size(); ++slot) {
        ColliderEntry& entry = colliders[slot];
        // Passes over free slots and colliders that are part of a body, which move with it and
        // have no object of their own.
        if (entry.collider == nullptr || !entry.object) {
            continue;
        }
        if (entry.collider->Layer() != entry.layer) {
            // The broad phase filters by layer as the object entered it.
            RemoveStandalone(static_cast<int>(slot));
            AddStandalone(static_cast<int>(slot));
            continue;
        }
        const Transform& transform = entry.collider->GetTransform();
        if (!transform.ChangedSince(entry.syncedAt)) {
            continue;
        }
        entry.syncedAt = Transform::ChangeCount();
        Vector3 position;
        Quaternion rotation;
        transform.GetPositionAndRotation(position, rotation);
        if (position == entry.position && rotation == entry.rotation) {
            continue;
        }
        const Vector3 scale = transform.LossyScale();
        entry.position = position;
        entry.rotation = rotation;
        const ColliderShape shape = entry.collider->Shape();
        if (scale != entry.scale) {
            entry.scale = scale;
            RemoveStandalone(static_cast<int>(slot));
            AddStandalone(static_cast<int>(slot));
            continue;
        }
        const btVector3 offset = ToBt(rotation * ScaledCenter(shape, scale));
        // The stamp is what lets NearCallback test this object's trigger pairs again. The box must
        // be updated by hand as well, or the broad phase would go on looking for it in the old
        // place.
        entry.movedFor = nextStep;
        entry.object->setWorldTransform(btTransform(ToBt(rotation), ToBt(position) + offset));
        world.updateSingleAabb(entry.object.get());
    }
}

void PhysicsWorld::Impl::WriteDynamicPoses() {
    // Parents first, so a child body's world pose is written under its parent's new one.
    for (int slot : bodyOrder) {
        BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
        const btRigidBody& rigid = *entry.rigid;
        // A kinematic body is led by its transform, so writing its pose back would turn the flow
        // round.
        if (entry.body->IsKinematic() || !rigid.isActive()) {
            continue;
        }
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = entry.body->GetTransform();
        transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Read back: under a parent the stored local pose may round, and only
        // a later change by game code should count as a move.
        transform.GetPositionAndRotation(entry.position, entry.rotation);
        entry.syncedAt = Transform::ChangeCount();
    }
}

// Records each body's speed before the solver changes it. A ball that hits the floor at 5 and is
// stopped within the step is thus reported with 5 and not with 0. The awake stamp is set for the
// same reason, as a body may be asleep by the time contacts are read.
void PhysicsWorld::Impl::KeepVelocities() {
    for (int slot : bodyOrder) {
        BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
        entry.linearBefore = entry.rigid->getLinearVelocity();
        entry.angularBefore = entry.rigid->getAngularVelocity();
        if (entry.rigid->isActive()) {
            entry.awakeFor = nextStep;
        }
    }
}

// Speed of one point on a moving body, from before the step: the linear part plus the spin crossed
// with the arm to the point. Spinning at 2 about z, the point 1 along x moves at 2 along y. A
// collider without a body counts as still, even if game code moves it.
Vector3 PhysicsWorld::Impl::VelocityAt(int colliderSlot, const btVector3& point) const {
    const ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    if (entry.body < 0) {
        return Vector3(0);
    }
    const BodyEntry& body = bodies[static_cast<std::size_t>(entry.body)];
    const btVector3 arm = point - body.rigid->getCenterOfMassPosition();
    return FromBt(body.linearBefore + body.angularBefore.cross(arm));
}

// Compares what touches now with what touched after the last step and records the pairs that are
// new. It works in three stages: gather contact points, reduce them to one entry per pair, then
// carry over the resting pairs that were skipped. The touching list must come out sorted and
// without duplicates, since the next step searches it by halves.
void PhysicsWorld::Impl::CollectContacts() {
    found.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        const btCollisionObject* objectA = manifold.getBody0();
        const btCollisionObject* objectB = manifold.getBody1();
        const bool trigger = TriggerPair(objectA, objectB);
        // Resting pairs (sleeping bodies on the ground, a trigger around
        // them) hold what they held: carried over below without a walk.
        if (Untouched(objectA, trigger) && Untouched(objectB, trigger)) {
            continue;
        }
        const float reach = trigger ? TriggerContactDistance : SolidContactDistance;
        int lastA = -1;
        int lastB = -1;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > reach) {
                continue;
            }
            const int a = ColliderOf(objectA, point.m_index0);
            const int b = ColliderOf(objectB, point.m_index1);
            // A manifold's points nearly always belong to one pair: one entry will do.
            if (a < 0 || b < 0 || a == b || (a == lastA && b == lastB)) {
                continue;
            }
            lastA = a;
            lastB = b;
            // The broad phase sees only a body's joined layers, so a pair of single colliders may
            // still be one that the matrix rules out.
            if (!LayersTouch(colliders[static_cast<std::size_t>(a)].layer, colliders[static_cast<std::size_t>(b)].layer)) {
                continue;
            }
            // The second value is the entry's place in the list, which the sort uses to settle
            // equal keys, so the point found first stays first.
            found.push_back({PairKey(a, b), found.size(), a, b, point.getPositionWorldOnB(), point.m_normalWorldOnB});
        }
    }
    // One entry per pair, the first point found; the order is the pairs' and
    // so the same on every run.
    // (std::stable_sort would take a buffer from the heap every step.)
    std::sort(found.begin(), found.end(), [](const TouchingPair& x, const TouchingPair& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    touchingNext.clear();
    enters.clear();
    for (std::size_t i = 0; i < found.size(); ++i) {
        // After sorting, the entries of one pair lie side by side, so looking at the one before is
        // enough.
        if (i > 0 && found[i].key == found[i - 1].key) {
            continue;
        }
        const TouchingPair& pair = found[i];
        touchingNext.push_back(pair.key);
        if (std::binary_search(touching.begin(), touching.end(), pair.key)) {
            continue;
        }
        const ColliderEntry& a = colliders[static_cast<std::size_t>(pair.a)];
        const ColliderEntry& b = colliders[static_cast<std::size_t>(pair.b)];
        EnterRecord record;
        // Handles and not pointers, because the record is delivered later and the collider may be
        // destroyed by then.
        record.a = Handle<Collider>(a.collider);
        record.b = Handle<Collider>(b.collider);
        record.contact.point = FromBt(pair.point);
        record.contact.normal = FromBt(pair.normalOnB);
        record.velocityA = VelocityAt(pair.a, pair.point);
        record.velocityB = VelocityAt(pair.b, pair.point);
        record.trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
        enters.push_back(record);
    }
    // The pairs of the manifolds passed over touch on as they did: both
    // sides untouched, their manifold is the one the last step walked.
    carried.clear();
    for (std::uint64_t key : touching) {
        const btCollisionObject* a = ObjectOf(static_cast<int>(key & 0xFFFFFFFFu));
        const btCollisionObject* b = ObjectOf(static_cast<int>(key >> 32));
        const bool trigger = TriggerPair(a, b);
        if (Untouched(a, trigger) && Untouched(b, trigger)) {
            carried.push_back(key);
        }
    }
    if (!carried.empty()) {
        touching.clear();
        // Both lists are sorted, and a pair is in only one of them: its manifold was either walked
        // or passed over. New {2, 9} and carried {5} become {2, 5, 9}.
        std::merge(touchingNext.begin(), touchingNext.end(), carried.begin(), carried.end(), std::back_inserter(touching));
    } else {
        // Swapping keeps both buffers and their room for the next step.
        touching.swap(touchingNext);
    }
}

// Tells both sides of each new contact, the first collider's side before the second's. An enter is
// delivered once, since the list is taken over here and cleared at the end.
void PhysicsWorld::DispatchContacts() {
    Impl& impl = *_impl;
    // Handlers may step nothing, but they may change anything else: deliver
    // from this step's list, kept apart from what they touch.
    impl.dispatching.swap(impl.enters);
    impl.enters.clear();
    for (const EnterRecord& record : impl.dispatching) {
        Collider* a = record.a.get();
        Collider* b = record.b.get();
        // A collider that left the world since the step has nothing to report.
        if (a == nullptr || b == nullptr || !a->_slot.Registered() || !b->_slot.Registered()) {
            continue;
        }
        if (record.trigger) {
            DeliverToSide(*a, "OnTriggerEnter", [&](Component& component) { component.OnTriggerEnter(*b); });
            // The first side's handlers may have destroyed the second collider, so its handle is
            // asked again before anything is delivered to it.
            if (record.b.alive()) {
                DeliverToSide(*b, "OnTriggerEnter", [&](Component& component) { component.OnTriggerEnter(*a); });
            }
        } else {
            ContactPoint onA = record.contact;
            // Each side gets the other's speed relative to its own. If the first falls at (0, -5,
            // 0) onto a resting second, it is told (0, 5, 0) and the second (0, -5, 0). Bullet's
            // normal points from the second towards the first, so it is used as it is here and
            // turned round for the other side.
            Collision toA(*b, onA, record.velocityB - record.velocityA);
            DeliverToSide(*a, "OnCollisionEnter", [&](Component& component) { component.OnCollisionEnter(toA); });
            if (record.b.alive()) {
                ContactPoint onB = record.contact;
                onB.normal = -onB.normal;
                Collision toB(*a, onB, record.velocityA - record.velocityB);
                DeliverToSide(*b, "OnCollisionEnter", [&](Component& component) { component.OnCollisionEnter(toB); });
            }
        }
    }
    impl.dispatching.clear();
}

void PhysicsWorld::Impl::RefreshFilters() {
    // The matrix is read when objects enter the broad phase; bring them all in again.
    for (std::size_t slot = 0; slot < colliders.size(); ++slot) {
        if (colliders[slot].collider != nullptr && colliders[slot].object) {
            RemoveStandalone(static_cast<int>(slot));
            AddStandalone(static_cast<int>(slot));
        }
    }
    for (std::size_t slot = 0; slot < bodies.size(); ++slot) {
        if (bodies[slot].body != nullptr) {
            // A body keeps its shape, pose and settings and only enters again, which works out its
            // group and mask from the current matrix.
            world.removeRigidBody(bodies[slot].rigid.get());
            AddBodyToWorld(static_cast<int>(slot));
        }
    }
}

// ---------------------------------------------------------------- debug picture

namespace {

// Corners 0 to 3 go round the face at the low z and 4 to 7 round the one at the high z, in the
// same order. The first eight edges are those two rings, the last four join corner n to n + 4.
void AddBox(std::vector<DebugLine>& lines, const btVector3& min, const btVector3& max, const Color& color) {
    const Vector3 lo = FromBt(min);
    const Vector3 hi = FromBt(max);
    const Vector3 corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                                {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    constexpr int Edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : Edges) {
        lines.push_back({corners[edge[0]], corners[edge[1]], color});
    }
}

}  // namespace

// Adds lines for the colliders and the contacts of the last step, and nothing while the switch is
// off. Each collider is drawn as its world-aligned bounding box and not as its true shape: a cube
// of side 1 turned by 45 degrees about y shows up about 1.41 wide.
void PhysicsWorld::DebugDraw(std::vector<DebugLine>& lines) const {
    if (!_debugDraw) {
        return;
    }
    const Impl& impl = *_impl;
    for (std::size_t slot = 0; slot < impl.colliders.size(); ++slot) {
        const ColliderEntry& entry = impl.colliders[slot];
        if (entry.collider == nullptr || !entry.shape) {
            continue;
        }
        Color color = DebugColors::Static;
        // Asked first, so a trigger keeps its own colour even when it belongs to a body. A solid
        // that is part of no body stays with the static colour.
        if (entry.collider->IsTrigger()) {
            color = DebugColors::Trigger;
        } else if (entry.child >= 0) {
            const BodyEntry& body = impl.bodies[static_cast<std::size_t>(entry.body)];
            color = body.body->IsKinematic()   ? DebugColors::Kinematic
                    : body.rigid->isActive() ? DebugColors::Dynamic
                                             : DebugColors::Sleeping;
        }
        btVector3 min;
        btVector3 max;
        entry.shape->getAabb(impl.ShapeTransform(static_cast<int>(slot)), min, max);
        AddBox(lines, min, max, color);
    }
    // The contacts the last step left, touching or nearly.
    constexpr float Arm = 0.1f;
    for (int m = 0; m < impl.dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *impl.dispatcher.getManifoldByIndexInternal(m);
        const bool trigger = TriggerPair(manifold.getBody0(), manifold.getBody1());
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& contact = manifold.getContactPoint(p);
            // The same limits as in CollectContacts, so near misses that raise no event are not
            // drawn either.
            if (contact.getDistance() > (trigger ? TriggerContactDistance : SolidContactDistance)) {
                continue;
            }
            const Vector3 point = FromBt(contact.getPositionWorldOnB());
            // Draws a small cross at the contact, one line along each axis, 0.2 long from end to
            // end.
            for (int axis = 0; axis < 3; ++axis) {
                Vector3 arm(0);
                arm[axis] = Arm;
                lines.push_back({point - arm, point + arm, DebugColors::Contact});
            }
        }
    }
}

}  // namespace platform
