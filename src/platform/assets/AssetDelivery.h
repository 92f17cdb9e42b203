#pragma once

#include "platform/assets/AssetCache.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/assets/InstanceRegistry.h"
#include "platform/assets/SceneContainers.h"
#include "platform/assets/SceneLoader.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Container;
class GameObject;
class Scene;
class World;

// Delivers the content pack's assets to the running world by GUID: template
// instances, typed loads shared by every holder, and whole scenes. Every
// operation completes on a later frame, never inside the call that asked for
// it. The work is done by four parts with one job each: the instance
// registry, the asset cache, the scene loader and the scene containers.
class AssetDelivery : public Object {
public:
    AssetDelivery(World& world, ContentLibrary& library, Container& projectContainer);
    ~AssetDelivery() override;

    ContentLibrary& Library() { return _library; }

    // A new instance of a template under `parent` (null: a root of the
    // persistent scene), injected whole (inactive objects included) from the
    // parent scene's container, then spawned when its parent is. With
    // `active` false its root is switched off before it spawns, so nothing of
    // it wakes (no Awake, no OnEnable) until someone activates it: an
    // instance made ahead of need. Bad content fails the operation with the
    // content error's message, logged once.
    std::shared_ptr<InstantiateOperation> InstantiateAsync(std::string guid, GameObject* parent, bool active = true);
    // Destroys an instance made by InstantiateAsync; false for any other object.
    bool ReleaseInstance(GameObject& instance) { return _instances.Release(instance); }

    // Loads a typed asset; see AssetCache::LoadAsync.
    template <typename T>
    std::shared_ptr<LoadOperation<T>> LoadAsync(std::string guid) {
        return _cache.LoadAsync<T>(std::move(guid));
    }
    // Gives back one hold; see AssetCache::Release.
    bool ReleaseAsset(std::string_view guid) { return _cache.Release(guid); }
    // How many holds a GUID has (tests, diagnostics).
    int HoldCount(std::string_view guid) const { return _cache.HoldCount(guid); }
    template <typename T>
    void RegisterLoader(AssetKind kind, std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
        _cache.RegisterLoader<T>(kind, std::move(load));
    }

    // Loads a catalogued scene; see SceneLoader::LoadAsync. Loads run in
    // request order; `priority` is accepted for callers that pass one.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string guid, LoadSceneMode mode = LoadSceneMode::Additive,
                                                   bool activateOnLoad = true, int priority = 100,
                                                   SceneInjection injection = SceneInjection::SceneContainer);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view guid) { return _scenes.UnloadAsync(guid); }

    // The container that injects objects of `scene`.
    Container& ContainerFor(const Scene& scene) { return _containers.ContainerFor(scene); }

    std::string DebugName() const override { return "asset delivery"; }

private:
    Task RunInstantiate(std::shared_ptr<InstantiateOperation> op, std::string guid, Handle<GameObject> parent,
                        bool hasParent, bool active);

    World& _world;
    ContentLibrary& _library;
    InstanceRegistry _instances;
    AssetCache _cache;
    SceneContainers _containers;
    SceneLoader _scenes;
};

}  // namespace platform
