#pragma once

#include "platform/assets/AsyncOperation.h"
#include "platform/content/Catalog.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/tasks/Task.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Container;
class GameObject;
class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// Which container injects a loaded scene: its own (a child of the project
// container, gone with the scene), or the project container itself, for the
// boot scene whose composition root installs the game's services there.
enum class SceneInjection { SceneContainer, ProjectContainer };

// Delivers the content pack's assets to the running world by GUID: template
// instances, typed loads shared by every holder, and whole scenes. Every
// operation completes on a later frame, never inside the call that asked for
// it. Scenes load one at a time in request order: each is built, injected
// whole and spawned, and its components start before the next one activates.
// Bad content fails the operation with the content error's message, logged
// once; nothing half-built stays behind.
class AssetDelivery : public Object {
public:
    AssetDelivery(World& world, ContentLibrary& library, Container& projectContainer);
    ~AssetDelivery() override;

    ContentLibrary& Library() { return _library; }

    // A new instance of a template under `parent` (null: a root of the
    // persistent scene), injected whole (inactive objects included) from the
    // parent scene's container, then spawned when its parent is.
    std::shared_ptr<InstantiateOperation> InstantiateAsync(std::string guid, GameObject* parent);
    // Destroys an instance made by InstantiateAsync; false for any other object.
    bool ReleaseInstance(GameObject& instance);

    // Loads a typed asset. Requests for one GUID share one load and one object;
    // each successful request is one hold, given back with ReleaseAsset. A failed
    // load is not kept: the next request tries again.
    template <typename T>
    std::shared_ptr<LoadOperation<T>> LoadAsync(std::string guid);
    // Gives back one hold; after the last, the delivery forgets the asset
    // (holders' own pointers keep it alive while they use it). False when
    // nothing of that GUID is held.
    bool ReleaseAsset(std::string_view guid);
    // How many holds a GUID has (tests, diagnostics).
    int HoldCount(std::string_view guid) const;

    // How typed loads of one asset kind read their file (configuration assets
    // are built in; the sound kind registers its clips).
    template <typename T>
    void RegisterLoader(AssetKind kind, std::function<std::shared_ptr<T>(const std::filesystem::path&)> load);

    // Loads a catalogued scene. Single mode unloads every other scene first
    // (the persistent one stays). With activateOnLoad false the scene waits,
    // built but not spawned, until the operation's AllowActivation. Loads run
    // in request order; `priority` is accepted for callers that pass one.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string guid,
                                                   LoadSceneMode mode = LoadSceneMode::Additive,
                                                   bool activateOnLoad = true, int priority = 100,
                                                   SceneInjection injection = SceneInjection::SceneContainer);
    // Unloads the scene loaded last from that GUID; done once its objects are
    // freed (OnDisable, OnDestroy) at the end of a frame.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view guid);

    // The container that injects objects of `scene`.
    Container& ContainerFor(const Scene& scene);

    std::string DebugName() const override { return "asset delivery"; }

private:
    struct LoadedScene {
        std::string guid;
        Handle<Scene> scene;
        std::unique_ptr<Container> container;  // null when the project container injects it
    };
    struct HeldAsset {
        std::shared_ptr<void> object;
        std::type_index type;
        int holds = 0;
    };
    struct PendingLoad {
        std::vector<std::function<void(const std::shared_ptr<void>*, const std::string&)>> waiters;
    };
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;

    Task RunInstantiate(std::shared_ptr<InstantiateOperation> op, std::string guid,
                        Handle<GameObject> parent, bool hasParent);
    Task RunSceneQueue();
    TaskOf<void> LoadScene(std::shared_ptr<SceneOperation> op, std::string guid, LoadSceneMode mode,
                           SceneInjection injection);
    Task RunUnload(std::shared_ptr<SceneOperation> op, std::string guid, Handle<Scene> scene);
    Task RunLoad(std::string guid, std::type_index type, std::string typeName,
                 std::function<std::shared_ptr<void>()> load);
    void InjectAndSpawn(Container& container, const Build& build, bool spawn);
    void FinishLoad(const std::string& guid, std::shared_ptr<void> object, std::type_index type,
                    const std::string& error);
    void RememberInstance(const GameObject& root);

    World& _world;
    ContentLibrary& _library;
    Container& _project;
    std::vector<LoadedScene> _scenes;
    struct QueuedScene {
        std::shared_ptr<SceneOperation> op;
        std::string guid;
        LoadSceneMode mode;
        SceneInjection injection;
    };
    std::vector<QueuedScene> _sceneQueue;
    bool _sceneQueueRunning = false;
    // Ids of the instances made here (ReleaseInstance refuses other objects);
    // instances freed some other way (their scene went) are pruned as it grows.
    std::unordered_map<std::uint64_t, ObjectId> _instances;
    std::size_t _instancesAfterPrune = 0;
    std::unordered_map<std::string, HeldAsset> _held;
    std::unordered_map<std::string, PendingLoad> _pending;
    std::unordered_map<AssetKind, std::pair<std::type_index, ErasedLoader>> _loaders;
};

template <typename T>
void AssetDelivery::RegisterLoader(AssetKind kind,
                                   std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
    _loaders.insert_or_assign(kind, std::pair<std::type_index, ErasedLoader>(
                                        typeid(T), [load = std::move(load)](const std::filesystem::path& file) {
                                            return std::static_pointer_cast<void>(load(file));
                                        }));
}

template <typename T>
std::shared_ptr<LoadOperation<T>> AssetDelivery::LoadAsync(std::string guid) {
    auto op = std::make_shared<LoadOperation<T>>();
    // Every caller waits on the shared load of its GUID, which reports to each
    // waiter once it is done (and at the earliest on the next frame).
    _pending[guid].waiters.push_back(
        [op](const std::shared_ptr<void>* object, const std::string& error) {
            if (object == nullptr) {
                op->Fail(error);
                return;
            }
            op->SetResult(std::static_pointer_cast<T>(*object));
            op->Succeed();
        });
    if (_pending[guid].waiters.size() == 1) {
        RunLoad(guid, typeid(T), std::string(TypeName<T>()), [this, guid]() -> std::shared_ptr<void> {
            const CatalogEntry* entry = _library.GetCatalog().Find(guid);
            if (entry == nullptr) {
                throw std::runtime_error("no asset with GUID " + guid + " in the catalogue");
            }
            if (entry->kind == AssetKind::Config) {
                return std::static_pointer_cast<void>(_library.LoadConfig<T>(guid));
            }
            const auto loader = _loaders.find(entry->kind);
            if (loader == _loaders.end() || loader->second.first != std::type_index(typeid(T))) {
                throw std::runtime_error("asset " + guid + " (" + std::string(AssetKindName(entry->kind)) +
                                         ") cannot be loaded as " + std::string(TypeName<T>()));
            }
            return loader->second.second(_library.GetCatalog().PathOf(*entry));
        })
            .Forget();
    }
    return op;
}

}  // namespace platform
