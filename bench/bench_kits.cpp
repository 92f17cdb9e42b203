// The kits' per-frame costs: many spline followers stepping along a route
// with triggers (one physics step per iteration), reported with the heap
// allocations per iteration, which must be zero in the steady state.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/spline/SplineFollower.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace platform;

void SplineFollowerStep(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    GameObject& route = scene.SpawnObject("route");
    Spline& spline = route.AddComponent<Spline>();
    std::vector<Vector3> points;
    for (int i = 0; i < 12; ++i) {
        points.emplace_back(static_cast<float>((i % 3) * 4), 0.0f, static_cast<float>(i * 10));
    }
    spline.SetShape(SplineShape(SplineType::CatmullRom, true, points));
    std::vector<SplineFollower*> followers;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        SplineFollower& follower = scene.SpawnObject("car").AddComponent<SplineFollower>();
        follower.SetSpline(spline);
        follower.SetSpeed(6.0f + static_cast<float>(i % 5));
        follower.SetProgress(static_cast<double>(i) / static_cast<double>(state.range(0)));
        for (int t = 0; t < 4; ++t) {
            follower.AddTrigger(SplineTrigger{0.2 * t + 0.1, {}});
        }
        followers.push_back(&follower);
    }
    for (SplineFollower* follower : followers) {
        follower->Step(0.02f);  // warm up
    }
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        for (SplineFollower* follower : followers) {
            follower->Step(0.02f);
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SplineFollowerStep)->Arg(1)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
