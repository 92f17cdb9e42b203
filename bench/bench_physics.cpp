// Physics costs in a fight-sized yard: a step with 300 dynamic bodies among
// 200 static colliders, a step once everything has come to rest, and 10,000
// sphere casts and raycasts against the same yard. Every case reports heap
// allocations per iteration, Bullet's own included, which must be zero once
// the yard has settled into its steady state.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include "support/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
