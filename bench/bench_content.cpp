// What content costs the game: building a level scene (1,000 objects with 3
// components each) from its prepared form and on its first load, parsing
// included, and instantiating a 20-object template, as the asset layer does
// for every pooled effect, projectile and screen.
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "support/AllocationCounter.h"
#include "support/ContentFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace platform;

// Holds the plain field kinds, two numbers and a string. Object() writes a value for each, so the
// defaults here are overwritten in every object built from the pack.
class Health : public Component {
public:
    // The strings are the JSON keys that Object() writes. Rename one here and its counterpart
    // there has to follow, or the two no longer meet.
    static void Describe(TypeSchema<Health>& schema) {
        schema.Field("_health", &Health::_health).Field("_armor", &Health::_armor).Field("_name", &Health::_name);
    }

private:
    float _health = 100;
    int _armor = 0;
    std::string _name;
};

// Covers the costlier values: a list, which Object() fills with two points, and a colour given as
// the text "#ff8800".
class Patrol : public Component {
public:
    static void Describe(TypeSchema<Patrol>& schema) {
        schema.Field("_speed", &Patrol::_speed).Field("_points", &Patrol::_points).Field("_tint", &Patrol::_tint);
    }

private:
    float _speed = 1;
    std::vector<Vector3> _points;
    Color _tint;
};

// Covers references. Object() gives both fields the same id, yet one handle is to the object
// itself and the other to its Health component, so the field's type decides what the id leads to.
class Link : public Component {
public:
    static void Describe(TypeSchema<Link>& schema) {
        schema.Field("_target", &Link::_target).Field("_health", &Link::_health);
    }

private:
    Handle<GameObject> _target;
    Handle<Health> _health;
};

// These names are the "type" strings in Object(). BenchContent calls this before it writes the
// pack, so the types are known by the time a library built on Content() reads it.
void RegisterBenchTypes() {
    RegisterComponentType<Health>("Health");
    RegisterComponentType<Patrol>("Patrol");
    RegisterComponentType<Link>("Link");
}


nlohmann::json Object(const std::string& id, const std::string& linkTo) {
    // nlohmann makes a braced list an object when every element is a pair that starts with a
    // string, and an array otherwise. So {1, 2, 3} and the points stay arrays, while {{"ref",
    // linkTo}} needs its double braces: with single ones it would be a two-string array.
    return {{"id", id},
            {"position", {1, 2, 3}},
            {"rotation", {0, 90, 0}},
            {"components",
             {{{"type", "Health"}, {"_health", 250}, {"_armor", 5}, {"_name", "soldier " + id}},
              {{"type", "Patrol"}, {"_speed", 3.5}, {"_points", {{0, 0, 0}, {5, 0, 5}}}, {"_tint", "#ff8800"}},
              {{"type", "Link"}, {"_target", {{"ref", linkTo}}}, {"_health", {{"ref", linkTo}}}}}}};
}

// `count` objects as `groups` roots with their children; each object links to its group's root.
nlohmann::json Group(const std::string& prefix, int size) {
    // The root takes the bare prefix as its id and so links to itself; the children link to it by
    // the same prefix.
    nlohmann::json root = Object(prefix, prefix);
    root["children"] = nlohmann::json::array();
    // Counting starts at 1 because the root is part of the size: Group("g7", 10) gives g7 and g7-1
    // to g7-9.
    for (int i = 1; i < size; ++i) {
        root["children"].push_back(Object(prefix + "-" + std::to_string(i), prefix));
    }
    return root;
}

// The content pack: a 1,000-object level (100 groups of 10) and a 20-object template.
class BenchContent {
public:
    BenchContent() {
        RegisterBenchTypes();
        nlohmann::json objects = nlohmann::json::array();
        for (int group = 0; group < 100; ++group) {
            // The group number keeps ids distinct within the one file, which the links depend on:
            // "g1-1" and "g11" differ by the hyphen.
            objects.push_back(Group(std::string("g").append(std::to_string(group)), 10));
        }
        Write("scenes/level.json", {{"objects", objects}});
        Write("templates/squad.json", {{"root", Group("squad", 20)}});
        // The keys "level" and "squad" are the names the benchmarks pass to BuildScene and
        // BuildTemplate, and the file paths are the ones written just above, relative to the
        // folder's root.
        Write("catalog.json", {{"assets",
                                        {{"level", {{"kind", "scene"}, {"file", "scenes/level.json"}}},
                                         {"squad", {{"kind", "template"}, {"file", "templates/squad.json"}}}}}});
    }
    const std::filesystem::path& Root() const { return _folder.Root(); }

private:
    // An indent of 1 puts line breaks and spaces in the files, so a first load also reads through
    // that whitespace.
    void Write(const std::string& file, const nlohmann::json& json) const { _folder.Write(file, json.dump(1)); }

    testing_support::ContentFolder _folder;
};

// The pack is written on the first call, then shared by the benchmarks and kept until the process
// exits, so the folder outlives every library opened on it.
const BenchContent& Content() {
    static const BenchContent content;
    return content;
}

// Frees a benchmark's scene outside the timed part.
void Discard(World& world, Scene& scene, benchmark::State& state) {
    // Expects a running timer and leaves it running. The scene reference must not be used after
    // this call.
    state.PauseTiming();
    world.UnloadScene(scene);
    world.Tick(0.0f);
    state.ResumeTiming();
}

void BM_BuildPreparedScene(benchmark::State& state) {
    World world;
    ContentLibrary library(Content().Root());
    library.BuildScene("level", world.CreateScene("warm-up"));  // prepares the file once
    std::uint64_t allocations = 0;
    std::size_t components = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene& scene = world.CreateScene("level");
        // Taken after CreateScene, so the count covers the build and not the making of the empty
        // scene.
        const std::uint64_t before = bench_support::AllocationCount();
        state.ResumeTiming();
        const Build build = library.BuildScene("level", scene);
        benchmark::DoNotOptimize(build.components.data());
        // Assigned, not summed: the counter shows the last iteration's build alone. It is read
        // before Discard so that unloading stays out of it.
        allocations = bench_support::AllocationCount() - before;
        components = build.components.size();
        Discard(world, scene, state);
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_BuildPreparedScene)->Unit(benchmark::kMillisecond);

void BM_FirstLoadOfScene(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        Scene& scene = world.CreateScene("level");
        state.ResumeTiming();
        // A new library in every iteration has nothing prepared, so reading and parsing the file
        // are timed along with the build.
        ContentLibrary library(Content().Root());
        const Build build = library.BuildScene("level", scene);
        benchmark::DoNotOptimize(build.components.data());
        Discard(world, scene, state);
    }
}
BENCHMARK(BM_FirstLoadOfScene)->Unit(benchmark::kMillisecond);

// Many instances per iteration keep the cost of pausing and resuming the timer small beside the
// work measured.
constexpr int InstancesPerRun = 1000;

void BM_InstantiateTemplate(benchmark::State& state) {
    World world;
    ContentLibrary library(Content().Root());
    for (auto _ : state) {
        state.PauseTiming();
        Scene& scene = world.CreateScene("pool");
        GameObject& holder = scene.CreateObject("holder");
        library.BuildTemplate("squad", scene, &holder);  // the first build prepares the file
        state.ResumeTiming();
        for (int i = 0; i < InstancesPerRun; ++i) {
            // The template has a single root, so front() is the whole instance; on an empty list
            // it would be undefined.
            benchmark::DoNotOptimize(library.BuildTemplate("squad", scene, &holder).roots.front());
        }
        Discard(world, scene, state);
    }
    // The rate is instances per second, and inverting it gives seconds per instance: 10 iterations
    // in 20 ms are 10,000 / 0.02 = 500,000 a second, shown as 2 microseconds.
    state.counters["per_instance"] = benchmark::Counter(static_cast<double>(state.iterations()) * InstancesPerRun,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMillisecond);

// Tearing down a scene of many small roots, as a big level or a validation of
// one ends: the time should grow with the root count, not with its square.
void BM_UnloadSceneOfManyRoots(benchmark::State& state) {
    World world;
    const auto roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scene& scene = world.CreateScene("crowd");
        for (int i = 0; i < roots; ++i) {
            scene.SpawnObject("prop");
        }
        state.ResumeTiming();
        // Here the unload and the tick after it are the work being timed, unlike in Discard, and
        // spawning the roots is what the pause leaves out.
        world.UnloadScene(scene);
        world.Tick(0.0f);
    }
    state.SetComplexityN(state.range(0));
}
// The range runs its two ends and the powers of two between them: 25,000, 32,768, 65,536, 131,072
// and 200,000. From end to end linear work grows 8 times and quadratic work 64 times, so a poor
// fit to oN is easy to see.
BENCHMARK(BM_UnloadSceneOfManyRoots)
    ->RangeMultiplier(2)
    ->Range(25'000, 200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
