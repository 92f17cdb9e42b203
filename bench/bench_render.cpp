// Drawing costs: the frustum test over many boxes, building a fight's draw
// queue (300 renderers of about 500 triangles), and, when a display is
// there (xvfb-run), whole window frames of that fight at 1280x720 with their
// median and 99th percentile and the machine's load average while they ran.
// Each reports heap allocations per iteration, which must be zero once the
// buffers have grown.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/frontend/WindowFrontend.h"
#include "platform/math/QuaternionMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRecipe.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace platform;

// Call this straight after the timed loop: the count is read here, so anything allocated since the
// loop ended would be charged to the iterations too. It divides by the iterations run, so 1200
// allocations over 600 iterations show as 2.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// One iteration tests the whole set of 10000 boxes. The planes are worked out once before the
// loop, so their cost stays out of the time, and the fixed seed repeats the same random sequence
// on every run.
void FrustumTest(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("bench");
    GameObject& eye = scene.SpawnObject("camera");
    eye.GetTransform().SetPositionAndRotation({0, 6, -20}, Euler(15, 0, 0));
    const Camera& camera = eye.AddComponent<Camera>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-80.0f, 80.0f);
    std::vector<Bounds> boxes(10000);
    for (Bounds& box : boxes) {
        // Height gets a tenth of the spread, -8 to 8 against -80 to 80 on the other axes, so the
        // boxes lie in a flat layer like things on the ground.
        box = {{spread(random), spread(random) * 0.1f, spread(random)}, {1.0f, 1.0f, 1.0f}};
    }
    const FrustumPlanes planes = camera.CalculateFrustumPlanes();
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        int visible = 0;
        for (const Bounds& box : boxes) {
            visible += TestPlanesAABB(planes, box) ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
    ReportAllocations(state, before);
    // Counts boxes, not passes: 100 iterations report 1000000 items, and the rate reads as boxes
    // per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boxes.size()));
}
BENCHMARK(FrustumTest);

// A fight: 300 renderers (soldiers, cars, props) of about 500 triangles
// spread over the ground in front of the camera, a few transparent, a light
// and some effects.
class FightScene {
public:
    // RenderAssets is shared by the whole process and looked up by name, so it is emptied first;
    // the names registered below then start from a clean table for each FightScene.
    FightScene() : _scene(_world.CreateScene("fight")) {
        RenderAssets::Clear();
        MeshPart box;
        box.size = {1.2f, 1.0f, 2.0f};
        MeshPart sphere;
        sphere.shape = MeshShape::Sphere;
        sphere.position = {0, 1.2f, 0};
        MeshPart cylinder;
        cylinder.shape = MeshShape::Cylinder;
        cylinder.position = {0.6f, 0.3f, 0.8f};
        cylinder.rotation = {0, 0, 90};
        MeshPart cone;
        cone.shape = MeshShape::Cone;
        cone.position = {0, 1.9f, 0};
        MeshRecipe recipe{{box, sphere, cylinder, cylinder, cylinder, cone}};
        // Parts 2 to 4 start as copies of one cylinder at (0.6, 0.3, 0.8). Moving part 3 to z -0.8
        // and part 4 to x -0.6 separates them, and has to happen before the recipe is registered.
        recipe.parts[3].position.z = -0.8f;
        recipe.parts[4].position.x = -0.6f;
        RenderAssets::AddMesh("unit", recipe);
        RenderAssets::AddMaterial("paint", Material{{0.7f, 0.5f, 0.3f, 1.0f}, {0, 0, 0, 1}, false});
        RenderAssets::AddMaterial("glass", Material{{0.4f, 0.7f, 1.0f, 0.5f}, {0, 0, 0, 1}, true});
        MeshPart ground;
        ground.shape = MeshShape::Plane;
        ground.size = {200, 0, 200};
        RenderAssets::AddMesh("ground", MeshRecipe{{ground}});
        auto& floor = _scene.SpawnObject("ground").AddComponent<MeshRenderer>();
        floor.mesh = {"ground"};
        floor.materials.SetAuthored({{"paint"}});
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-25.0f, 25.0f);
        std::uniform_real_distribution<float> ahead(0.0f, 60.0f);
        for (int i = 0; i < 300; ++i) {
            GameObject& unit = _scene.SpawnObject("unit");
            // Units land at x -25 to 25 and z 0 to 60, turned by up to 25 * 7 = 175 either way.
            unit.GetTransform().SetPositionAndRotation({across(random), 0.0f, ahead(random)},
                                                       Euler(0.0f, across(random) * 7.0f, 0.0f));
            auto& renderer = unit.AddComponent<MeshRenderer>();
            renderer.mesh = {"unit"};
            // Units 0, 10, 20 and so on up to 290 are glass, which makes 30 transparent renderers
            // out of 300.
            renderer.materials.SetAuthored({{i % 10 == 0 ? "glass" : "paint"}});
            // GetMesh is used without a null check, so "unit" must already be registered and
            // assigned to this renderer.
            triangles += renderer.GetMesh()->TriangleCount();
        }
        // These draws continue the sequence the units used, so changing the number of units also
        // moves the smoke.
        for (int i = 0; i < 6; ++i) {
            GameObject& smoke = _scene.SpawnObject("smoke");
            smoke.GetTransform().SetPositionAndRotation({across(random), 1.0f, ahead(random)}, Euler(-80, 0, 0));
            smoke.AddComponent<ParticleSystem>().looping = true;
        }
        _scene.SpawnObject("sun").AddComponent<Light>().GetTransform().SetRotation(Euler(50, -30, 0));
        GameObject& eye = _scene.SpawnObject("camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPositionAndRotation({0, 8, -14}, Euler(18, 0, 0));
        camera = &eye.AddComponent<Camera>();
    }
    // Runs before the members are destroyed, so the assets go while the world and its renderers
    // still exist.
    ~FightScene() { RenderAssets::Clear(); }

    World& GetWorld() { return _world; }

    // Borrowed from the camera object in the scene and valid only as long as this fight. The
    // benchmarks dereference it unchecked, relying on the constructor having set it.
    Camera* camera = nullptr;
    // Sum over the 300 units at full detail; the ground is not included.
    std::size_t triangles = 0;

private:
    // Must stay declared above _scene: members are initialised in declaration order, and _scene is
    // bound to a scene that this world creates.
    World _world;
    Scene& _scene;
};

void BuildDrawQueue(benchmark::State& state) {
    // No window is opened here, so the size is set by hand, to the same 1280 by 720 that
    // WindowFrame uses.
    Screen::SetSize(1280, 720);
    FightScene fight;
    RenderQueue queue;
    // The first build grows the queue's buffers before the allocation count is taken.
    queue.Build(*fight.camera);
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        queue.Build(*fight.camera);
        benchmark::DoNotOptimize(queue.Opaque().data());
    }
    ReportAllocations(state, before);
    // These figures come from the last build. The world is never ticked here, so they describe the
    // same still scene the loop kept building.
    state.counters["drawn"] = static_cast<double>(queue.Opaque().size() + queue.Transparent().size());
    state.counters["culled"] = static_cast<double>(queue.CulledCount());
    state.counters["triangles/frame"] = static_cast<double>(queue.TriangleCount());
}
BENCHMARK(BuildDrawQueue);

void WindowFrame(benchmark::State& state) {
    // Checked before anything is built. SkipWithError only marks the run as failed and does not
    // leave the function, hence the return.
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    // The events and the window both refer to this world, so it is declared first and destroyed
    // last.
    FightScene fight;
    EventSystem events(fight.GetWorld());
    WindowFrontend window(fight.GetWorld(), events, WindowOptions{WindowSize{1280, 720}});
    // Warm up: meshes uploaded, buffers grown.
    for (int i = 0; i < 30; ++i) {
        window.PumpEvents();
        fight.GetWorld().Tick(1.0f / 60.0f);
    }
    // Drops the 30 warm-up frames, which would otherwise count towards the median and the 99th
    // percentile.
    window.ClearFrameTimes();
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        fight.GetWorld().Tick(1.0f / 60.0f);
    }
    ReportAllocations(state, before);
    const FrameTimes times = window.MeasuredFrameTimes();
    state.counters["frames"] = static_cast<double>(times.frames);
    state.counters["median_ms"] = times.medianMs;
    state.counters["p99_ms"] = times.p99Ms;
    // What the camera's queue draws (nearer units at full detail, farther
    // ones coarser), beside the count if every unit drew its full mesh.
    RenderQueue queue;
    // Built after the timing and the allocation count are done, so this extra queue adds to
    // neither.
    queue.Build(*fight.camera);
    state.counters["triangles"] = static_cast<double>(queue.TriangleCount());
    state.counters["full_detail_triangles"] = static_cast<double>(fight.triangles);
    // Other work on the machine shows in these times; the load says how much.
    double load = 0;
    // The first number in the file is the one-minute average. Where the file is missing or
    // unreadable the load stays 0, so 0 can also mean unknown.
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) {
            load = 0;
        }
        std::fclose(file);
    }
    state.counters["load_1min"] = load;
}
// A fixed count gives every run the same sample: 600 frames, or 10 seconds of game time, with
// about 6 frames above the 99th percentile.
BENCHMARK(WindowFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
