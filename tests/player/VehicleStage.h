#pragma once

#include "assets/AddressableContract.h"
#include "assets/AssetsManager.h"
#include "assets/IAssetsService.h"
#include "flow/GameManagerInstaller.h"
#include "game/LevelResultLatch.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "player/PlayerController.h"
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
// bus over a memory store, a content folder for the test's scene (with meshes
// and materials for real renderers, see StageRenderers.h), and an asset
// service that makes the effects in code.
namespace vehicle_testing {

using namespace Implementations::Game;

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
        // The meshes and materials of the renderers in StageRenderers.h.
        folder.Add("two-slots", "config", "meshes/two.json",
                   R"({"type": "MeshRecipe", "parts": [{"shape": "box"}, {"shape": "sphere", "material": 1}]})");
        folder.Add("one-slot", "config", "meshes/one.json", R"({"type": "MeshRecipe", "parts": [{"shape": "box"}]})");
        float shade = 0.1f;
        for (const char* material : {"paint", "glow", "smoke-body", "fire-body", "smoke-gun", "fire-gun"}) {
            shade += 0.1f;
            folder.Add(material, "config", std::string("materials/") + material + ".json",
                       R"({"type": "Material", "transparent": true, "color": [)" + std::to_string(shade) +
                           ", 0.2, 0.2, " + (std::string(material) == "glow" ? "0" : "1") + "]}");
        }
        // Effect and projectile templates, which the stand-in asset service makes in code.
        for (const char* effect : {"dust", "sparks", "rock", "blood", "flash", "tracer", "rocket", "shell"}) {
            folder.List(effect, "template", std::string("templates/") + effect + ".json");
        }
        library = std::make_unique<platform::ContentLibrary>(folder.Root());
        container.BindInstance(bus);
        container.BindInstance(save);
        container.BindInstance(assets);
        // The stage plays a loaded level, so the level's one result is still to come.
        latch.Construct(bus);
        fallbacks.BindInstance(latch);
        bus.Fire(LoadingLevelSignal{true});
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
    LevelResultLatch latch;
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
