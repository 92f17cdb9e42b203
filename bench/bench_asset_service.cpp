// What pooling saves: a pool hit and release of a 20-object effect template
// through the asset service, against a fresh instantiate and release of the
// same template through it (their times' ratio is the saving), and the
// switching on and off that every pool round trip pays the engine for. Each
// reports heap allocations per round trip; a pool round trip allocates none.
#include "assets/AddressableInstantiateContract.h"
#include "assets/AssetsTestTypes.h"
#include "assets/AssetsManager.h"
#include "assets/AssetsTypes.h"
#include "assets/ContractRegistration.h"
#include "flow/AssetsManagerInstaller.h"
#include "flow/AssetsServiceInstaller.h"
#include "platform/assets/AssetDelivery.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"
#include "support/AllocationCounter.h"
#include "support/ContentFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

using Implementations::Assets::AddressableInstantiateContract;
using Implementations::Assets::AssetsManager;
using assets_testing::TestEffect;

class Spark : public platform::Component {
public:
    static void Describe(platform::TypeSchema<Spark>& schema) { schema.Field("_size", &Spark::_size); }

private:
    float _size = 1;
};

// The root, four emitters of four sparks each, and three loose sparks: 20 objects.
std::string EffectTemplate() {
    std::string children;
    for (int emitter = 0; emitter < 4; ++emitter) {
        std::string sparks;
        for (int spark = 0; spark < 4; ++spark) {
            sparks += std::string(spark ? ", " : "") + R"({"components": [{"type": "Spark", "_size": 0.5}]})";
        }
        children += R"({"position": [0, 1, 0], "children": [)" + sparks + "]}, ";
    }
    children += R"({}, {}, {"components": [{"type": "Spark"}]})";
    return R"({"root": {"id": "burst", "components": [{"type": "TestEffect"}], "children": [)" + children + "]}}";
}

platform::Task Keep(Services::Assets::AssetTask<TestEffect> request, platform::Handle<TestEffect>& into) {
    into = co_await request;
}

// A world with the asset service installed over a content folder holding the effect.
class Rig {
public:
    Rig() : _scene(_world.CreateScene("Bench")) {
        assets_testing::RegisterAssetsTestTypes();
        platform::RegisterComponentType<Spark>("Spark");
        _content.Add("burst", "template", "burst.json", EffectTemplate());
        _library = std::make_unique<platform::ContentLibrary>(_content.Root());
        _delivery = std::make_unique<platform::AssetDelivery>(_world, *_library, _container);
        _container.BindInstance(*_delivery);
        Implementations::Assets::AssetsServiceInstaller services;
        Implementations::Assets::AssetsManagerInstaller managers;
        _container.Inject(services);
        services.InstallBindings();
        _container.Inject(managers);
        managers.InstallBindings();
        _parent = &_scene.SpawnObject("effects");
    }
    // The container (and the providers in it) goes first, the world last.

    AssetsManager& Manager() { return _container.Resolve<AssetsManager>(); }
    platform::Handle<platform::Transform> Parent() { return _parent->GetTransform(); }
    void Tick() { _world.Tick(1.0f / 60.0f); }

    // Makes one instance, lets its components start and pools it, as a
    // game's first shot would.
    void FillPool(AddressableInstantiateContract<TestEffect>& contract) {
        platform::Handle<TestEffect> burst;
        Keep(Manager().GetAsset<TestEffect>(contract), burst).Forget();
        for (int frame = 0; frame < 3; ++frame) {
            Tick();
        }
        if (!burst.alive()) {
            throw std::logic_error("the effect template did not instantiate");
        }
        burst->Release();
    }

private:
    testing_support::ContentFolder _content;
    platform::World _world;
    platform::Scene& _scene;
    std::unique_ptr<platform::ContentLibrary> _library;
    std::unique_ptr<platform::AssetDelivery> _delivery;
    platform::Container _container;
    platform::GameObject* _parent = nullptr;
};

void Report(benchmark::State& state, std::uint64_t allocationsBefore) {
    state.counters["allocs/roundtrip"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
}

// Request (answered from the pool within the call) and release (back to the pool).
void PoolHitAndRelease(benchmark::State& state) {
    Rig rig;
    AddressableInstantiateContract<TestEffect> contract(platform::AssetReference{"burst"}, rig.Parent());
    AssetsManager& manager = rig.Manager();
    rig.FillPool(contract);
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        auto hit = manager.GetAsset<TestEffect>(contract);
        TestEffect* burst = hit.Ready();
        benchmark::DoNotOptimize(burst);
        burst->Release();
    }
    Report(state, before);
}
BENCHMARK(PoolHitAndRelease);

// The part of a pool round trip no pool can avoid: switching the 20 objects
// on and off again, which the engine does component by component.
void ActivationAlone(benchmark::State& state) {
    Rig rig;
    AddressableInstantiateContract<TestEffect> contract(platform::AssetReference{"burst"}, rig.Parent());
    rig.FillPool(contract);
    auto hit = rig.Manager().GetAsset<TestEffect>(contract);
    platform::GameObject& object = hit.Ready()->GetGameObject();
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        object.SetActive(false);
        object.SetActive(true);
    }
    Report(state, before);
}
BENCHMARK(ActivationAlone);

// Instantiate (done on the next frame), then give it back: destroyed at the end of the frame.
void FreshInstantiateAndRelease(benchmark::State& state) {
    Rig rig;
    AddressableInstantiateContract<platform::GameObject> contract(platform::AssetReference{"burst"}, rig.Parent());
    AssetsManager& manager = rig.Manager();
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        auto fresh = manager.GetAsset<platform::GameObject>(contract);
        while (!fresh.IsDone()) {
            rig.Tick();
        }
        manager.RevokeAsset(contract);
        rig.Tick();
    }
    Report(state, before);
}
BENCHMARK(FreshInstantiateAndRelease);

}  // namespace

BENCHMARK_MAIN();
