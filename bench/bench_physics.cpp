// Physics costs in a fight-sized yard: a step with 300 dynamic bodies among
// 200 static colliders, a step once everything has come to rest, and 10,000
// sphere casts and raycasts against the same yard. Every case reports heap
// allocations per iteration, Bullet's own included, which must be zero once
// the yard has settled into its steady state. And a fight of level 2, played
// by the autoplay player, stepped beside a copy of its physics in Bullet's
// stock parts alone: what our layer costs over Bullet's own step.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSnapshot.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include "support/AllocationCounter.h"
#include "support/AutoplayedGame.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace platform;

std::uint64_t bulletAllocations = 0;

void* CountedAlloc(std::size_t size) {
    ++bulletAllocations;
    return std::malloc(size);
}

void CountedFree(void* memory) { std::free(memory); }

std::uint64_t Allocations() { return bench_support::AllocationCount() + bulletAllocations; }

constexpr float Step = 0.02f;
constexpr float YardHalf = 30.0f;  // a 60 m square: one fight spot and its cover

// The yard: ground, a fence, 195 static walls and crates, and 300 dynamic crates and
// barrels dropped among them.
class Yard {
public:
    Yard() : scene(world.CreateScene("Yard")), physics(world) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-YardHalf + 2, YardHalf - 2);
        std::uniform_real_distribution<float> size(0.5f, 3.0f);
        Static({0, -0.5f, 0}, {2 * YardHalf, 1, 2 * YardHalf});
        // A fence, so nothing rolls off the yard and falls for ever.
        Static({YardHalf, 1, 0}, {1, 2, 2 * YardHalf});
        Static({-YardHalf, 1, 0}, {1, 2, 2 * YardHalf});
        Static({0, 1, YardHalf}, {2 * YardHalf, 2, 1});
        Static({0, 1, -YardHalf}, {2 * YardHalf, 2, 1});
        for (int i = 0; i < 195; ++i) {
            Static({across(random), 1.0f, across(random)}, {size(random), 2.0f, size(random)});
        }
        for (int i = 0; i < 300; ++i) {
            GameObject& object = scene.SpawnObject("crate");
            object.GetTransform().SetPosition({across(random), 3.0f + static_cast<float>(i % 10), across(random)});
            auto& body = object.AddComponent<Rigidbody>();
            body.SetMass(5.0f);
            if (i % 2 == 0) {
                object.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
            } else {
                object.AddComponent<SphereCollider>().SetRadius(0.4f);
            }
            bodies.push_back(&body);
        }
    }

    void Static(const Vector3& position, const Vector3& size) {
        GameObject& object = scene.SpawnObject("wall");
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
    }

    void PhysicsStep() {
        physics.Simulate(Step);
        physics.DispatchContacts();
    }

    World world;
    Scene& scene;
    PhysicsWorld physics;
    std::vector<Rigidbody*> bodies;
};

void Report(benchmark::State& state, std::uint64_t before, std::int64_t items) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(Allocations() - before) /
                                                       static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * items);
}

// The pile kept awake: every body is simulated in every step, as in a fight
// where blasts keep things moving.
void BM_StepWithEveryBodyAwake(benchmark::State& state) {
    Yard yard;
    const auto awakeStep = [&] {
        for (Rigidbody* body : yard.bodies) {
            body->WakeUp();
        }
        yard.PhysicsStep();
    };
    // Settle, then wake everything for a while: bodies that had fallen
    // asleep come back into the broad phase's moving set once, not per step.
    for (int i = 0; i < 200; ++i) {
        yard.PhysicsStep();
    }
    for (int i = 0; i < 20; ++i) {
        awakeStep();
    }
    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        awakeStep();
    }
    Report(state, before, static_cast<std::int64_t>(yard.bodies.size()));
}
BENCHMARK(BM_StepWithEveryBodyAwake)->Unit(benchmark::kMicrosecond);

// Bodies falling into the yard, the most expensive stretch (new contacts each step).
void BM_StepWhileBodiesFall(benchmark::State& state) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto yard = std::make_unique<Yard>();
        state.ResumeTiming();
        const std::uint64_t before = Allocations();
        for (int i = 0; i < 50; ++i) {
            yard->PhysicsStep();
        }
        allocations += Allocations() - before;
        state.PauseTiming();
        yard.reset();
        state.ResumeTiming();
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations() * 50));
    state.counters["steps"] = benchmark::Counter(50, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StepWhileBodiesFall)->Unit(benchmark::kMillisecond)->Iterations(5);

// Nothing moving: every body has come to rest and sleeps.
void BM_StepWithNothingMoving(benchmark::State& state) {
    Yard yard;
    int awake = 1;
    for (int i = 0; i < 20000 && awake > 0; ++i) {
        yard.PhysicsStep();
        awake = 0;
        for (Rigidbody* body : yard.bodies) {
            awake += body->IsSleeping() ? 0 : 1;
        }
    }
    state.counters["awake"] = awake;
    yard.PhysicsStep();
    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        yard.PhysicsStep();
    }
    Report(state, before, 1);
}
BENCHMARK(BM_StepWithNothingMoving)->Unit(benchmark::kMicrosecond);

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

std::vector<Ray> Rays() {
    // From head height across the yard, as the machine gun aims.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-YardHalf, YardHalf);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Ray> rays(10000);
    for (Ray& ray : rays) {
        ray.origin = {across(random), 2.5f, across(random)};
        ray.direction = {unit(random), -0.3f + 0.2f * unit(random), unit(random)};
    }
    return rays;
}

template <bool Sphere>
void CastBench(benchmark::State& state) {
    Yard yard;
    for (int i = 0; i < 300; ++i) {
        yard.PhysicsStep();
    }
    const std::vector<Ray> rays = Rays();
    int hits = 0;
    RaycastHit hit;
    const auto castAll = [&] {
        for (const Ray& ray : rays) {
            const bool found = Sphere ? yard.physics.SphereCast(ray.origin, 0.2f, ray.direction, hit, Physics::Infinity,
                                                                Layers::DefaultCastLayers)
                                      : yard.physics.Raycast(ray.origin, ray.direction, hit, Physics::Infinity,
                                                             Layers::DefaultCastLayers);
            hits += found ? 1 : 0;
        }
    };
    castAll();  // the broad phase's query stacks grow to their size once
    hits = 0;
    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        castAll();
    }
    benchmark::DoNotOptimize(hits);
    Report(state, before, static_cast<std::int64_t>(rays.size()));
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
}

void BM_TenThousandSphereCasts(benchmark::State& state) { CastBench<true>(state); }
BENCHMARK(BM_TenThousandSphereCasts)->Unit(benchmark::kMillisecond);

void BM_TenThousandRaycasts(benchmark::State& state) { CastBench<false>(state); }
BENCHMARK(BM_TenThousandRaycasts)->Unit(benchmark::kMillisecond);

void BM_TenThousandOverlapSpheres(benchmark::State& state) {
    Yard yard;
    for (int i = 0; i < 300; ++i) {
        yard.PhysicsStep();
    }
    const std::vector<Ray> rays = Rays();
    std::vector<Collider*> found;
    found.reserve(64);
    std::size_t total = 0;
    const auto overlapAll = [&] {
        for (const Ray& ray : rays) {
            total += static_cast<std::size_t>(
                yard.physics.OverlapSphere(ray.origin, 2.0f, found, Layers::All, QueryTriggers::Ignore));
        }
    };
    overlapAll();
    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        overlapAll();
    }
    benchmark::DoNotOptimize(total);
    Report(state, before, static_cast<std::int64_t>(rays.size()));
}
BENCHMARK(BM_TenThousandOverlapSpheres)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- level 2 against bare Bullet

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
btTransform Bt(const Vector3& position, const Quaternion& rotation) { return btTransform(Bt(rotation), Bt(position)); }

// The pair rule a plain Bullet program writes for a game like ours, on top
// of the layer groups: two triggers never meet, nor two solids of which
// neither can move. (Ours also keeps the parts of one object's tree apart.)
class StillPairsApart final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        const bool triggerA = !objectA->hasContactResponse();
        const bool triggerB = !objectB->hasContactResponse();
        if (triggerA && triggerB) {
            return false;
        }
        return triggerA || triggerB || !objectA->isStaticOrKinematicObject() || !objectB->isStaticOrKinematicObject();
    }
};

// A snapshot's simulation rebuilt from Bullet's stock dispatcher, broad
// phase and solver, with the same objects, filters, joints and activation
// states (static collision objects asleep, as Bullet keeps its own static
// bodies, so two of them are never tested against each other), and none of
// our layer around it. Stock, the pairs are filtered by layer groups alone;
// `pairRule` adds StillPairsApart.
class BareWorld {
public:
    BareWorld(const PhysicsSnapshot& snapshot, bool pairRule)
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        if (pairRule) {
            _world.getPairCache()->setOverlapFilterCallback(&_rule);
        }
        _world.setGravity(Bt(snapshot.gravity));
        _world.setForceUpdateAllAabbs(false);
        for (const PhysicsSnapshot::Object& object : snapshot.objects) {
            Add(object);
        }
        for (const PhysicsSnapshot::Joint& joint : snapshot.joints) {
            Add(joint);
        }
    }
    ~BareWorld() {
        for (auto& constraint : _constraints) {
            _world.removeConstraint(constraint.get());
        }
        for (auto& object : _objects) {
            _world.removeCollisionObject(object.get());
        }
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void Step(float seconds) { _world.stepSimulation(seconds, 0, seconds); }
    int Awake() const {
        int awake = 0;
        for (const btRigidBody* body : _bodies) {
            awake += body->isActive() && !body->isStaticOrKinematicObject() ? 1 : 0;
        }
        return awake;
    }

private:
    btCollisionShape* Build(const PhysicsSnapshot::Shape& shape) {
        std::unique_ptr<btConvexShape> built;
        switch (shape.kind) {
        case PhysicsSnapshot::Shape::Kind::Box:
            built = std::make_unique<btBoxShape>(Bt(shape.halfExtents));
            break;
        case PhysicsSnapshot::Shape::Kind::Sphere:
            built = std::make_unique<btSphereShape>(shape.radius);
            break;
        case PhysicsSnapshot::Shape::Kind::Capsule:
            built = shape.axis == 0   ? std::make_unique<btCapsuleShapeX>(shape.radius, shape.height)
                    : shape.axis == 2 ? std::make_unique<btCapsuleShapeZ>(shape.radius, shape.height)
                                      : std::make_unique<btCapsuleShape>(shape.radius, shape.height);
            break;
        case PhysicsSnapshot::Shape::Kind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& point : shape.points) {
                hull->addPoint(Bt(point), false);
            }
            hull->recalcLocalAabb();
            built = std::move(hull);
            break;
        }
        }
        built->setMargin(shape.margin);
        _shapes.push_back(std::move(built));
        return _shapes.back().get();
    }

    btCollisionShape* Build(const PhysicsSnapshot::Object& object) {
        if (!object.compound && object.shapes.size() == 1) {
            return Build(object.shapes.front());
        }
        auto compound = std::make_unique<btCompoundShape>(false);
        for (const PhysicsSnapshot::Shape& shape : object.shapes) {
            compound->addChildShape(Bt(shape.position, shape.rotation), Build(shape));
        }
        compound->recalculateLocalAabb();
        _shapes.push_back(std::move(compound));
        return _shapes.back().get();
    }

    void Add(const PhysicsSnapshot::Object& object) {
        btCollisionShape* shape = Build(object);
        const btTransform pose = Bt(object.position, object.rotation);
        if (!object.body) {
            auto bare = std::make_unique<btCollisionObject>();
            bare->setCollisionShape(shape);
            bare->setWorldTransform(pose);
            bare->setCollisionFlags(object.collisionFlags);
            bare->setFriction(object.friction);
            bare->setRestitution(object.restitution);
            _world.addCollisionObject(bare.get(), object.group, object.mask);
            bare->forceActivationState(object.activationState);
            _objects.push_back(std::move(bare));
            return;
        }
        btRigidBody::btRigidBodyConstructionInfo info(object.mass, nullptr, shape, Bt(object.localInertia));
        info.m_startWorldTransform = pose;
        info.m_linearDamping = object.linearDamping;
        info.m_angularDamping = object.angularDamping;
        info.m_friction = object.friction;
        info.m_restitution = object.restitution;
        info.m_linearSleepingThreshold = object.linearSleepingThreshold;
        info.m_angularSleepingThreshold = object.angularSleepingThreshold;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(object.collisionFlags);
        body->setFlags(object.bodyFlags);
        body->setInterpolationWorldTransform(pose);
        _world.addRigidBody(body.get(), object.group, object.mask);
        body->setGravity(Bt(object.gravity));
        body->setLinearVelocity(Bt(object.linearVelocity));
        body->setAngularVelocity(Bt(object.angularVelocity));
        body->setInterpolationLinearVelocity(Bt(object.linearVelocity));
        body->setInterpolationAngularVelocity(Bt(object.angularVelocity));
        body->forceActivationState(object.activationState);
        body->setDeactivationTime(object.deactivationTime);
        _bodies.push_back(body.get());
        _objects.push_back(std::move(body));
    }

    void Add(const PhysicsSnapshot::Joint& joint) {
        auto* a = btRigidBody::upcast(_objects[static_cast<std::size_t>(joint.a)].get());
        auto* b = joint.b >= 0 ? btRigidBody::upcast(_objects[static_cast<std::size_t>(joint.b)].get()) : nullptr;
        const btTransform frameA = Bt(joint.positionA, joint.rotationA);
        const btTransform frameB = Bt(joint.positionB, joint.rotationB);
        std::unique_ptr<btTypedConstraint> constraint;
        if (joint.kind == PhysicsSnapshot::Joint::Kind::Hinge) {
            auto hinge = b != nullptr ? std::make_unique<btHingeConstraint>(*a, *b, frameA, frameB, joint.referenceFrameA)
                                      : std::make_unique<btHingeConstraint>(*a, frameA, joint.referenceFrameA);
            hinge->setFrames(frameA, frameB);
            hinge->setLimit(joint.lowLimit, joint.highLimit);
            constraint = std::move(hinge);
        } else {
            auto cone = b != nullptr ? std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB)
                                     : std::make_unique<btConeTwistConstraint>(*a, frameA);
            cone->setFrames(frameA, frameB);
            cone->setLimit(joint.swing1, joint.swing2, joint.twist);
            constraint = std::move(cone);
        }
        _world.addConstraint(constraint.get(), true);
        _constraints.push_back(std::move(constraint));
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    StillPairsApart _rule;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<btRigidBody*> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _constraints;
};

// The game on a fresh store, played by the autoplay player from boot.
struct PlayedGame : bench_support::AutoplayedGame {
    // Plays until `done` or for at most `frames` frames; whether `done` came.
    template <class Done>
    bool PlayUntil(Done done, int frames = 60 * 60 * 10) {
        for (int i = 0; i < frames && !done(); ++i) {
            Tick();
        }
        return done();
    }
};

std::size_t AwakeBodies(const PhysicsSnapshot& snapshot) {
    std::size_t awake = 0;
    for (const PhysicsSnapshot::Object& object : snapshot.objects) {
        awake += object.body && object.mass > 0 && object.activationState != ISLAND_SLEEPING ? 1 : 0;
    }
    return awake;
}

// Level 2's first fight: every two seconds of it, its physics is stepped on
// for two seconds more with game code held still, beside the same
// simulation in bare Bullet, stock and with the plain pair rule, a step of
// each in turn so all see the same load. (Two seconds: about as long as
// copies started cold stay in step; later they settle differently.)
// "ours/bare" is the ratio of step times to the one with the pair rule,
// "ours/stock" to the stock one; the awake counts are averaged over the steps.
void BM_LevelTwoFightAgainstBareBullet(benchmark::State& state) {
    PlayedGame played;
    if (!played.PlayUntil([&] { return played.watch->results >= 1; }) ||
        !played.PlayUntil([&] { return played.watch->fighting; })) {
        state.SkipWithError("level 2 reached no fight");
        return;
    }
    PhysicsWorld& physics = *PhysicsWorld::Find(played.game->World());
    const float step = played.game->World().GetClock().fixedDeltaTime;
    constexpr int Moments = 6;
    constexpr int Steps = 100;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{};
    Clock::duration reference{};
    Clock::duration stockTime{};
    double objects = 0;
    double joints = 0;
    double awakeOurs = 0;
    double awakeBare = 0;
    int taken = 0;
    std::uint64_t allocations = 0;  // in our steps
    for (auto _ : state) {
        for (int moment = 0; moment < Moments && played.watch->fighting; ++moment) {
            played.PlayUntil([] { return false; }, 120);
            const PhysicsSnapshot snapshot = physics.Snapshot();
            ++taken;
            objects += static_cast<double>(snapshot.objects.size());
            joints += static_cast<double>(snapshot.joints.size());
            BareWorld bare(snapshot, true);
            BareWorld stock(snapshot, false);
            for (int i = 0; i < Steps; ++i) {
                const std::uint64_t before = Allocations();
                const auto start = Clock::now();
                physics.Simulate(step);
                const auto oursDone = Clock::now();
                allocations += Allocations() - before;
                bare.Step(step);
                const auto bareDone = Clock::now();
                stock.Step(step);
                ours += oursDone - start;
                reference += bareDone - oursDone;
                stockTime += Clock::now() - bareDone;
                if (i % 10 == 0) {
                    awakeOurs += static_cast<double>(AwakeBodies(physics.Snapshot()));
                    awakeBare += bare.Awake();
                }
            }
        }
    }
    const double steps = std::max(1.0, static_cast<double>(taken) * Steps);
    const auto micros = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / steps; };
    state.counters["moments"] = taken;
    state.counters["objects"] = objects / std::max(1, taken);
    state.counters["joints"] = joints / std::max(1, taken);
    state.counters["awake ours"] = awakeOurs / (steps / 10);
    state.counters["awake bare"] = awakeBare / (steps / 10);
    state.counters["ours us/step"] = micros(ours);
    state.counters["bare us/step"] = micros(reference);
    state.counters["stock us/step"] = micros(stockTime);
    state.counters["ours/bare"] = micros(ours) / micros(reference);
    state.counters["ours/stock"] = micros(ours) / micros(stockTime);
    state.counters["ours allocs/step"] = static_cast<double>(allocations) / steps;
}
BENCHMARK(BM_LevelTwoFightAgainstBareBullet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
