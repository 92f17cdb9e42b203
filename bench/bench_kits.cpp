// The kits' per-frame costs: many spline followers stepping along a route
// with triggers (one physics step per iteration), and whole frames of a
// camera brain switching and blending between virtual cameras under running
// shakes. Both report the heap allocations per iteration, which must be zero
// in the steady state.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/kits/spline/Spline.h"
#include "platform/kits/shake/CameraShaker.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/kits/vcam/CameraBrain.h"
#include "platform/kits/vcam/VirtualCamera.h"
#include "platform/render/Camera.h"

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
        // The route zigzags: x cycles through 0, 4 and 8 while z advances by 10, so point 5 is (8,
        // 0, 50).
        points.emplace_back(static_cast<float>((i % 3) * 4), 0.0f, static_cast<float>(i * 10));
    }
    spline.SetShape(SplineShape(SplineType::CatmullRom, true, points));
    std::vector<SplineFollower*> followers;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        SplineFollower& follower = scene.SpawnObject("car").AddComponent<SplineFollower>();
        follower.SetSpline(spline);
        // Speeds cycle from 6 to 10, so the followers don't move in lockstep.
        follower.SetSpeed(6.0f + static_cast<float>(i % 5));
        // Spreads the starts evenly over the range from 0 up to but not including 1: with 100
        // followers, 0, 0.01 and so on to 0.99. Without the casts, integer division would put them
        // all at 0.
        follower.SetProgress(static_cast<double>(i) / static_cast<double>(state.range(0)));
        for (int t = 0; t < 4; ++t) {
            // Triggers sit at 0.1, 0.3, 0.5 and 0.7.
            follower.AddTrigger(SplineTrigger{0.2 * t + 0.1, {}});
        }
        followers.push_back(&follower);
    }
    // Each follower's first step comes before the allocation count is read, so one-time growth is
    // not charged to the loop.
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
    // Divided by iterations, not followers: one allocation in each of 100 followers would read as
    // 100.
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SplineFollowerStep)->Arg(1)->Arg(100);

void CameraFrame(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    GameObject& main = scene.SpawnObject("Main Camera");
    main.SetTag(Camera::MainCameraTag);
    main.AddComponent<Camera>();
    main.AddComponent<CameraBrain>().SetDefaultBlend(0.25f);
    CameraShaker& shaker = main.AddComponent<CameraShaker>();
    std::vector<GameObject*> views;
    for (int i = 0; i < 4; ++i) {
        GameObject& view = scene.SpawnObject("view");
        view.GetTransform().SetPosition(Vector3(static_cast<float>(i), 2.0f, 0.0f));
        view.AddComponent<VirtualCamera>().SetPriority(10 + i);
        // Kept so that a view switched off can still be reached and switched on again.
        views.push_back(&view);
    }
    // Shared by the warm-up and the timed loop, so the timed frames carry on the same schedule
    // instead of restarting it.
    std::uint64_t frame = 0;
    const auto play = [&] {
        ++frame;
        if (frame % 30 == 0) {
            // Frames 30, 60, 90 and 120 switch off views 1, 2, 3 and 0; the next four turns switch
            // them on again in that order. The cycle is 240 frames long, and from frame 120 to 149
            // no view is active.
            GameObject& view = *views[(frame / 30) % views.size()];
            view.SetActive(!view.ActiveSelf());
        }
        if (frame % 20 == 0) {
            // On every 60th frame a new shake and a view switch fall together.
            shaker.ShakeOnce(2.0f, 2.0f, 0.1f, 1.0f);
        }
        world.Tick(1.0f / 60.0f);
    };
    // 600 frames are two and a half switching cycles and 30 shakes, so each view has been both off
    // and on before counting starts.
    for (int i = 0; i < 600; ++i) {
        play();  // warm up: every list at its working size
    }
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        play();
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(CameraFrame);

}  // namespace

BENCHMARK_MAIN();
