/*
 * Answers ray casts, sphere casts and sphere overlaps from Bullet's broad phase. A query checks
 * its input, lets SyncForQuery bring moved objects up to date, then hands a callback to the broad
 * phase. The cast callbacks ask CastFilter whether a collider counts, and either keep the nearest
 * hit or append to the caller's list; SphereSweeper feeds SweepCallback from exact sweeps or
 * Bullet's general test. Colliders travel as slots, which index impl.colliders. Sphere casts share
 * impl.castSphere and overlaps share impl.scratch, so such queries on one world must not run at
 * the same time.
 */
#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereSweep.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>
#include <cmath>

namespace platform {
namespace {

// Widens the broad phase box of an overlap query, so that a zero radius still searches a box with
// some volume. The distance test that follows uses the radius as given.
constexpr float PointRadius = 1e-4f;
// How far inside a collider the start must lie to count as inside, so a cast
// that starts on a surface still finds it.
constexpr float InsideTolerance = 1e-4f;

float ClampDistance(float maxDistance) {
    // Written as a negation so that NaN ends up here too. Callers take 0 as "finds nothing".
    if (!(maxDistance > 0.0f)) {
        return 0.0f;
    }
    // Floating infinity becomes 100000, which keeps the end point of the cast finite.
    return std::min(maxDistance, Physics::Infinity);
}

// What every cast of this backend does with one candidate: skip triggers,
// colliders off the mask and colliders the cast starts inside.
struct CastFilter {
    const PhysicsWorldImpl& impl;
    LayerMask mask;
    // Centre and radius of the shape at the start of the cast, used for the inside test; the
    // radius is 0 for a ray.
    btVector3 origin;
    float radius;

    bool Wants(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Layers are checked per collider: a body's children may differ, and
        // an object's layer may have changed since it entered the broad phase.
        return KindOf(object) != EntryKind::Trigger;
    }

    // The collider slot of an accepted hit, or -1.
    int Accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const {
        // For a compound, Bullet puts the index of the child it hit into m_triangleIndex; -1
        // stands for the object as a whole.
        return Accept(impl.ColliderOf(object, info != nullptr ? info->m_triangleIndex : -1));
    }

    int Accept(int slot) const {
        if (slot < 0) {
            return -1;
        }
        const ColliderEntry& entry = impl.colliders[static_cast<std::size_t>(slot)];
        // An entry without a collider is refused as well. Triggers are tested again here because
        // Wants looks at the kind of the whole object, not at the single collider.
        if (entry.collider == nullptr || entry.collider->IsTrigger() ||
            (Layers::MaskOf(entry.collider->Layer()) & mask) == 0) {
            return -1;
        }
        // The distance is negative when the start shape overlaps the collider. A sphere of radius
        // 0.5 starting 0.3 from a face is at -0.2 and the collider is refused; a start at -0.00005
        // is within the tolerance and kept.
        if (impl.Distance(slot, origin, radius) < -InsideTolerance) {
            return -1;
        }
        return slot;
    }
};

RaycastHit MakeHit(const PhysicsWorldImpl& impl, int slot, const btVector3& point, const btVector3& normal,
                   float distance) {
    RaycastHit hit;
    hit.collider = impl.colliders[static_cast<std::size_t>(slot)].collider;
    hit.point = FromBt(point);
    const float length = normal.length();
    // A normal of zero length stays zero, since dividing by its length would give NaN.
    hit.normal = length > 0 ? FromBt(normal / length) : Vector3(0);
    hit.distance = distance;
    return hit;
}

// Receives Bullet's ray hits in one of two modes: with `all` null it keeps the nearest hit and
// narrows the search, otherwise it appends each accepted hit and leaves the search at full length.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const CastFilter& filter, const btVector3& from, const btVector3& to, float length,
                std::vector<RaycastHit>* all)
        : filter(filter), from(from), to(to), length(length), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int slot = filter.Accept(result.m_collisionObject, result.m_localShapeInfo);
        if (slot < 0) {
            // Handing back the unchanged fraction keeps a refused collider from hiding what lies
            // behind it.
            return m_closestHitFraction;
        }
        // A local normal needs the object's rotation alone; its position must not be added to a
        // direction.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The fraction runs from 0 at the start to 1 at the end: 0.25 on a cast of length 10 is a
        // hit at distance 2.5.
        const btVector3 point = from.lerp(to, result.m_hitFraction);
        const RaycastHit hit = MakeHit(filter.impl, slot, point, normal, result.m_hitFraction * length);
        if (all != nullptr) {
            all->push_back(hit);
            m_collisionObject = result.m_collisionObject;
            // The closest fraction is not lowered, or Bullet would drop the hits further along.
            return m_closestHitFraction;
        }
        // No comparison is needed, because Bullet reports a hit only when it is nearer than
        // m_closestHitFraction, which is lowered below.
        best = hit;
        // hasHit() looks at this member, so without it Raycast would report a miss.
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    // Held by reference, so the filter must outlive the callback.
    const CastFilter& filter;
    btVector3 from;
    btVector3 to;
    float length;
    std::vector<RaycastHit>* all;
    RaycastHit best;
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const CastFilter& filter, const btVector3& to, float length, std::vector<RaycastHit>* all)
        : filter(filter), to(to), length(length), all(all) {}

    // A nearest-hit cast skips what its sphere cannot reach before the nearest
    // hit found so far: the exact time of impact is most of a cast's cost.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.Wants(proxy)) {
            return false;
        }
        // When collecting, a far candidate matters as much as a near one, so none is skipped for
        // its distance.
        if (all != nullptr) {
            return true;
        }
        // Growing the box by the radius turns the moving sphere into a moving point, its centre.
        const btVector3 grow(filter.radius, filter.radius, filter.radius);
        const std::optional<btScalar> entry =
            EntryIntoBox(filter.origin, to - filter.origin, proxy->m_aabbMin - grow, proxy->m_aabbMax + grow);
        // With a hit already at 0.4, a box first entered at 0.5 is skipped. An entry at exactly
        // 0.4 is still examined.
        return entry && *entry <= m_closestHitFraction;
    }

    // Hits of Bullet's general test arrive here and are brought to the same form as the exact
    // sweeps, so that Offer treats both alike.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int slot = filter.impl.ColliderOf(result.m_hitCollisionObject,
                                                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1);
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is in world space for convex sweeps, so the point is
        // passed on unturned.
        return Offer(slot, SweepContact{result.m_hitFraction, result.m_hitPointLocal, normal});
    }

    // A touch of collider `slot`, kept if the cast wants it.
    btScalar Offer(int slot, const SweepContact& touch) {
        if (filter.Accept(slot) < 0) {
            return m_closestHitFraction;
        }
        const RaycastHit hit = MakeHit(filter.impl, slot, touch.point, touch.normal, touch.fraction * length);
        found = true;
        if (all != nullptr) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        best = hit;
        m_closestHitFraction = touch.fraction;
        return touch.fraction;
    }

    const CastFilter& filter;
    btVector3 to;
    float length;
    std::vector<RaycastHit>* all;
    RaycastHit best;
    bool found = false;
};

// Walks the broad phase along a sphere's path, as Bullet's convex sweep does,
// and sweeps each candidate: boxes, spheres and capsules exactly (see
// SphereSweep.h), anything else with Bullet's general test.
class SphereSweeper final : public btBroadphaseRayCallback {
public:
    // The end must differ from the start, as the path is normalised here. The casts see to that by
    // returning early on a zero direction or length.
    SphereSweeper(const PhysicsWorldImpl& impl, const btConvexShape& sphere, const btVector3& from, const btVector3& to,
                  SweepCallback& result)
        : _impl(impl), _sphere(sphere), _from(from), _to(to), _result(result) {
        const btVector3 path = to - from;
        const btVector3 direction = path.normalized();
        for (int axis = 0; axis < 3; ++axis) {
            // Bullet's box test multiplies by the inverse direction, and a very large number takes
            // the place of a division by zero. Direction (0, 0, -1) gives a z inverse of -1 and
            // signs 0, 0, 1.
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
        }
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        // The dot product of the path with its own direction is its length, the limit up to which
        // the tree is walked.
        m_lambda_max = direction.dot(path);
    }

    void Run(btBroadphaseInterface& broadphase) {
        // A Bullet sphere shape returns its full radius as its margin. The box made from it lets
        // the walk find objects that the sphere grazes while its centre passes them by.
        const btScalar r = _sphere.getMargin();
        broadphase.rayTest(_from, _to, *this, btVector3(-r, -r, -r), btVector3(r, r, r));
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start. When collecting, the fraction stays
        // at 1 and this does not apply.
        if (_result.m_closestHitFraction == 0) {
            return false;
        }
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The cheap test comes first. SweepExactly returns true once it has dealt with the object,
        // whether or not anything was touched, so the general test must not run as well.
        if (!_result.needsCollision(object->getBroadphaseHandle()) || SweepExactly(*object)) {
            return true;
        }
        // A sphere is the same in any orientation, so only its position changes along the sweep.
        const btQuaternion identity = btQuaternion::getIdentity();
        btCollisionWorld::objectQuerySingle(&_sphere, btTransform(identity, _from), btTransform(identity, _to), object,
                                            object->getCollisionShape(), object->getWorldTransform(), _result, 0);
        return true;
    }

private:
    // Sweeps a lone primitive, or a body whose parts are all primitives; false
    // when the object needs the general test.
    bool SweepExactly(const btCollisionObject& object) {
        const btCollisionShape& shape = *object.getCollisionShape();
        if (!shape.isCompound()) {
            // A lone collider, or a body made of one collider at its origin.
            if (!SweepsExactly(shape)) {
                return false;
            }
            Touch(_impl.ColliderOf(&object, -1), static_cast<const btConvexShape&>(shape), object.getWorldTransform());
            return true;
        }
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // The parts are checked in a pass of their own before any is swept. If the sweep stopped
        // halfway at an unsuited part, the general test would go over the whole object again and
        // report the earlier parts twice.
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (!SweepsExactly(*compound.getChildShape(i))) {
                return false;
            }
        }
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            // The child's transform is relative to the body, so the body's pose is applied on the
            // left to get the child's world pose.
            Touch(_impl.ColliderOf(&object, i), static_cast<const btConvexShape&>(*compound.getChildShape(i)),
                  object.getWorldTransform() * compound.getChildTransform(i));
        }
        return true;
    }

    void Touch(int slot, const btConvexShape& shape, const btTransform& pose) {
        const std::optional<SweepContact> touch = SweepSphere(shape, pose, _from, _to - _from, _sphere.getMargin());
        // The fraction starts at 1, so a touch at the very end of the path is not counted. In
        // nearest mode, of two touches at the same fraction the first one found stays.
        if (touch && touch->fraction < _result.m_closestHitFraction) {
            _result.Offer(slot, *touch);
        }
    }

    const PhysicsWorldImpl& _impl;
    const btConvexShape& _sphere;
    btVector3 _from;
    btVector3 _to;
    SweepCallback& _result;
};

// Narrows the objects whose boxes meet the search box down to collider slots that really touch the
// sphere.
struct OverlapCallback final : btBroadphaseAabbCallback {
    OverlapCallback(const PhysicsWorldImpl& impl, LayerMask mask, QueryTriggers triggers, const btVector3& center,
                    float radius, std::vector<int>& found)
        : impl(impl), mask(mask), triggers(triggers), center(center), radius(radius), found(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The user index means different things: for a body it selects an entry of impl.bodies,
        // whose children are collider slots, otherwise it is the collider slot itself.
        if (KindOf(object) == EntryKind::Body) {
            for (int child : impl.bodies[static_cast<std::size_t>(object->getUserIndex())].children) {
                Consider(child);
            }
        } else {
            Consider(object->getUserIndex());
        }
        return true;
    }

    void Consider(int slot) {
        const ColliderEntry& entry = impl.colliders[static_cast<std::size_t>(slot)];
        if (entry.collider == nullptr || (Layers::MaskOf(entry.collider->Layer()) & mask) == 0) {
            return;
        }
        if (triggers == QueryTriggers::Ignore && entry.collider->IsTrigger()) {
            return;
        }
        // A distance of exactly 0 counts as touching, so a zero radius finds the colliders that
        // contain the point or have it on their surface.
        if (impl.Distance(slot, center, radius) <= 0.0f) {
            found.push_back(slot);
        }
    }

    const PhysicsWorldImpl& impl;
    LayerMask mask;
    QueryTriggers triggers;
    btVector3 center;
    float radius;
    std::vector<int>& found;
};

// Brings static colliders and kinematic bodies to their transforms once per
// frame (and again after each step), so a query sees what game code just moved.
void SyncForQuery(PhysicsWorldImpl& impl, PhysicsWorld& physics) {
    const Clock* clock = Clock::Current();
    // Joins both counters into one key: frame 3 with 5 steps done gives 3 * 1048576 + 5 = 3145733.
    // Either counter moving on by itself changes the key and so brings a new sync.
    const std::uint64_t now = clock != nullptr ? (clock->frameCount << 20) ^ clock->physicsStepCount : 0;
    if (impl.syncedAt != now) {
        impl.syncedAt = now;
        physics.SyncTransforms();
    }
}

// Nearest first, hits at the same distance in the order they were found. An
// insertion sort: the lists are short, and std::stable_sort would take a
// buffer from the heap on every query.
void SortByDistance(std::vector<RaycastHit>& hits) {
    for (std::size_t i = 1; i < hits.size(); ++i) {
        RaycastHit hit = std::move(hits[i]);
        std::size_t j = i;
        // The strict comparison is what keeps equal distances in order: for 5, 2, 2 the second 2
        // stops behind the first, and 5 ends up last.
        for (; j > 0 && hit.distance < hits[j - 1].distance; --j) {
            hits[j] = std::move(hits[j - 1]);
        }
        hits[j] = std::move(hit);
    }
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask) {
    const float length = ClampDistance(maxDistance);
    const float size = glm::length(direction);
    // Catches a zero direction and, through the negation, one whose length is NaN. `hit` is left
    // as it was whenever the result is false.
    if (!(size > 0.0f) || length <= 0.0f) {
        return false;
    }
    SyncForQuery(*_impl, *this);
    const btVector3 from = ToBt(origin);
    // Dividing by the size makes the length independent of the direction's scale: (0, 0, 2) with
    // length 10 ends 10 units along z, not 20.
    const btVector3 to = ToBt(origin + direction / size * length);
    const CastFilter filter{*_impl, mask, from, 0.0f};
    RayCallback callback(filter, from, to, length, nullptr);
    _impl->world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    hit = callback.best;
    return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, LayerMask mask) {
    // Cleared before the input checks, so that a cast that finds nothing does not leave old hits
    // behind.
    hits.clear();
    const float length = ClampDistance(maxDistance);
    const float size = glm::length(direction);
    if (!(size > 0.0f) || length <= 0.0f) {
        return 0;
    }
    SyncForQuery(*_impl, *this);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / size * length);
    const CastFilter filter{*_impl, mask, from, 0.0f};
    RayCallback callback(filter, from, to, length, &hits);
    _impl->world.rayTest(from, to, callback);
    SortByDistance(hits);
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask) {
    // Zero, negative and NaN radii are cast as a ray, since the sweep needs a sphere with some
    // size.
    if (!(radius > 0.0f)) {
        return Raycast(origin, direction, hit, maxDistance, mask);
    }
    const float length = ClampDistance(maxDistance);
    const float size = glm::length(direction);
    if (!(size > 0.0f) || length <= 0.0f) {
        return false;
    }
    SyncForQuery(*_impl, *this);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / size * length);
    // The world's one cast sphere is reused and must get this cast's radius before the sweeper
    // reads it back as the margin.
    _impl->castSphere.setUnscaledRadius(radius);
    const CastFilter filter{*_impl, mask, from, radius};
    SweepCallback callback(filter, to, length, nullptr);
    SphereSweeper(*_impl, _impl->castSphere, from, to, callback).Run(*_impl->world.getBroadphase());
    if (!callback.found) {
        return false;
    }
    hit = callback.best;
    return true;
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask) {
    // RaycastAll clears the list itself, so it can be passed on untouched.
    if (!(radius > 0.0f)) {
        return RaycastAll(origin, direction, hits, maxDistance, mask);
    }
    hits.clear();
    const float length = ClampDistance(maxDistance);
    const float size = glm::length(direction);
    if (!(size > 0.0f) || length <= 0.0f) {
        return 0;
    }
    SyncForQuery(*_impl, *this);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / size * length);
    _impl->castSphere.setUnscaledRadius(radius);
    const CastFilter filter{*_impl, mask, from, radius};
    SweepCallback callback(filter, to, length, &hits);
    SphereSweeper(*_impl, _impl->castSphere, from, to, callback).Run(*_impl->world.getBroadphase());
    // The broad phase visits objects in the order of its tree, not by distance.
    SortByDistance(hits);
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, LayerMask mask,
                                QueryTriggers triggers) {
    results.clear();
    // Unlike for casts, a radius of 0 is allowed and asks about a single point; negative and NaN
    // radii find nothing.
    if (!(radius >= 0.0f)) {
        return 0;
    }
    SyncForQuery(*_impl, *this);
    PhysicsWorldImpl& impl = *_impl;
    impl.scratch.clear();
    const btVector3 c = ToBt(center);
    const btVector3 reach(radius + PointRadius, radius + PointRadius, radius + PointRadius);
    OverlapCallback callback(impl, mask, triggers, c, radius, impl.scratch);
    impl.broadphase.aabbTest(c - reach, c + reach, callback);
    // In the order colliders came into the world, whatever the tree's order.
    std::sort(impl.scratch.begin(), impl.scratch.end(), [&](int a, int b) {
        return impl.colliders[static_cast<std::size_t>(a)].serial < impl.colliders[static_cast<std::size_t>(b)].serial;
    });
    // std::unique removes neighbours only, so it relies on the sort having put repeats of a slot
    // next to each other.
    impl.scratch.erase(std::unique(impl.scratch.begin(), impl.scratch.end()), impl.scratch.end());
    for (int slot : impl.scratch) {
        results.push_back(impl.colliders[static_cast<std::size_t>(slot)].collider);
    }
    return static_cast<int>(results.size());
}

}  // namespace platform
