#pragma once

#include "assets/AddressableContract.h"
#include "assets/AssetsManager.h"
#include "assets/IAssetsService.h"
#include "flow/GameManagerInstaller.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "player/PlayerController.h"
#include "player/PlayerPorts.h"
#include "player/PlayerTypes.h"
#include "support/ContentFolder.h"
#include "support/SignalRecorder.h"
#include "support/TestWorld.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/kits/spline/SplineTypes.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/render/RenderTypes.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/UiTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The vehicle's and the weapons' test stage: the game's save store and signal
// bus over a memory store, a content folder for the test's scene, and small
// stand-ins for the renderers the player's code reaches through its narrow face.
namespace vehicle_testing {

using namespace Implementations::Game;

// A renderer with a fixed number of material slots.
class TestRenderer final : public Implementations::Characters::IMaterialRenderer {
public:
    static void Describe(platform::TypeSchema<TestRenderer>& schema) { schema.Field("slots", &TestRenderer::slots); }
    void SetMaterial(const platform::AssetReference& value) override { material = value.guid; }
    bool SetMaterialAlpha(std::size_t slot, float alpha) override {
        if (slot >= static_cast<std::size_t>(slots)) {
            return false;
        }
        alphas[slot] = alpha;
        return true;
    }

    int slots = 2;
    std::string material;
    std::map<std::size_t, float> alphas;
};

// An asset service that hands out instances a test makes, by the GUID of the
// contract's asset, and keeps them for reuse once they are switched off (a
// pool hit activates the instance, as the real pools do).
class TestAssetsService final : public Services::Assets::IAssetsService {
public:
    using Factory = std::function<platform::Object*()>;

    void Serve(const std::string& guid, Factory factory) { _factories[guid] = std::move(factory); }

    Services::Assets::ProvidedAssetTask GetAssetOfType(Services::Assets::IAssetsContract<>& contract,
                                                       const Services::Assets::AssetType& /*type*/,
                                                       const Services::Assets::ProgressCallback&) override {
        const std::string guid = Guid(contract);
        ++requests[guid];
        auto& pool = _pools[guid];
        for (const auto& handle : pool) {
            auto* component = dynamic_cast<platform::Component*>(handle.get());
            if (component != nullptr && !component->GetGameObject().ActiveSelf()) {
                component->GetGameObject().SetActive(true);
                return Services::Assets::ProvidedAsset::FromObject(component);
            }
        }
        const auto factory = _factories.find(guid);
        if (factory == _factories.end()) {
            return Services::Assets::ProvidedAsset{};
        }
        platform::Object* made = factory->second();
        pool.emplace_back(made);
        return Services::Assets::ProvidedAsset::FromObject(made);
    }
    void RevokeAsset(Services::Assets::IAssetsContract<>& contract) override { ++revokes[Guid(contract)]; }

    // Every instance handed out for the GUID, live or not.
    std::vector<platform::Object*> Instances(const std::string& guid) {
        std::vector<platform::Object*> found;
        for (const auto& handle : _pools[guid]) {
            if (platform::Object* object = handle.get()) {
                found.push_back(object);
            }
        }
        return found;
    }

    std::map<std::string, int> requests;
    std::map<std::string, int> revokes;

private:
    static std::string Guid(const Services::Assets::IAssetsContract<>& contract) {
        const auto* addressable = dynamic_cast<const Implementations::Assets::AddressableContract*>(&contract);
        return addressable != nullptr ? addressable->AssetReference().guid : std::string();
    }

    std::map<std::string, Factory> _factories;
    std::map<std::string, std::vector<platform::Handle<platform::Object>>> _pools;
};

inline void RegisterStageTypes() {
    platform::RegisterUiTypes();
    platform::RegisterAnimationTypes();
    platform::RegisterRenderTypes();
    Implementations::Characters::RegisterPlayerTypes();
    platform::RegisterSplineTypes();
    platform::RegisterComponentType<TestRenderer, Implementations::Characters::IMaterialRenderer>("TestRenderer");
}

// Builds the test's scene from JSON, injects it from the stage's container and spawns it.
class Stage {
public:
    Stage() {
        RegisterStageTypes();
        DeclareSignals(bus, GameManagerInstaller::DeclaredSignals{});
        bus.Declare<SaveParameterSignal>();
        bus.Declare<MoneyCounterSignal>();
        save.Construct(bus, store);
        assets.Construct(service);
        // Materials are catalogued assets; the stand-in renderers only note their GUIDs.
        for (const char* material : {"smoke-body", "fire-body", "smoke-gun", "fire-gun"}) {
            folder.List(material, "config", std::string("materials/") + material + ".json");
        }
        // Effect and projectile templates, which the stand-in asset service makes in code.
        for (const char* effect : {"dust", "sparks", "rock", "blood", "flash", "tracer", "rocket", "shell"}) {
            folder.List(effect, "template", std::string("templates/") + effect + ".json");
        }
        library = std::make_unique<platform::ContentLibrary>(folder.Root());
        container.BindInstance(bus);
        container.BindInstance(save);
        container.BindInstance(assets);
    }

    // `objects` is the body of a scene's "objects" list.
    void Load(const std::string& objects) {
        const platform::Build build =
            library->BuildSceneText("scenes/test.json", R"({"objects": [)" + objects + "]}", test.scene);
        for (platform::Component* component : build.components) {
            container.InjectDynamic(*component);
        }
        for (platform::GameObject* root : build.roots) {
            test.scene.Spawn(*root);
        }
    }

    platform::GameObject& Object(const char* name) const {
        platform::GameObject* found = nullptr;
        for (std::size_t i = 0; found == nullptr && i < test.scene.RootCount(); ++i) {
            test.scene.Root(i).VisitTree([&](platform::GameObject& object) {
                if (found == nullptr && object.Name() == name) {
                    found = &object;
                }
            });
        }
        if (found == nullptr) {
            throw std::logic_error(std::string("no object named ") + name);
        }
        return *found;
    }
    template <class T>
    T& Get(const char* name) const {
        T* component = Object(name).GetComponent<T>();
        if (component == nullptr) {
            throw std::logic_error(std::string("no such component on ") + name);
        }
        return *component;
    }

    // One physics step at a time: frames of exactly one step length.
    void Steps(int count) { test.Frames(count, 0.02f); }

    platform::SignalBus bus;
    platform::MemoryPreferencesStore store;
    SaveManager save;
    TestAssetsService service;
    Implementations::Assets::AssetsManager assets;
    testing_support::ContentFolder folder;
    std::unique_ptr<platform::ContentLibrary> library;
    // What a test binds in `container` wins over what a stage binds here.
    platform::Container fallbacks;
    platform::Container container{&fallbacks};
    testing_support::SignalRecorder recorder{bus};
    // Goes first: its objects unsubscribe from the bus as they are destroyed.
    testing_support::TestWorld test;
};

}  // namespace vehicle_testing
