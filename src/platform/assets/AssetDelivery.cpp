#include "platform/assets/AssetDelivery.h"

#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/tasks/Waits.h"

#include <algorithm>
#include <exception>

namespace platform {
namespace {

std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

}  // namespace

AssetDelivery::AssetDelivery(World& world, ContentLibrary& library, Container& projectContainer)
    : _world(world), _library(library), _project(projectContainer) {}

AssetDelivery::~AssetDelivery() = default;

Container& AssetDelivery::ContainerFor(const Scene& scene) {
    for (const LoadedScene& loaded : _scenes) {
        if (loaded.scene.get() == &scene && loaded.container) {
            return *loaded.container;
        }
    }
    return _project;
}

void AssetDelivery::InjectAndSpawn(Container& container, const Build& build, bool spawn) {
    // The whole build is injected before anything of it wakes, so Awake and
    // OnEnable already find their collaborators, inactive objects included.
    for (Component* component : build.components) {
        container.InjectDynamic(*component);
    }
    if (!spawn) {
        return;
    }
    for (GameObject* root : build.roots) {
        root->GetScene().Spawn(*root);
    }
}

std::shared_ptr<InstantiateOperation> AssetDelivery::InstantiateAsync(std::string guid, GameObject* parent) {
    auto op = std::make_shared<InstantiateOperation>();
    RunInstantiate(op, std::move(guid), Handle<GameObject>(parent), parent != nullptr).Forget();
    return op;
}

Task AssetDelivery::RunInstantiate(std::shared_ptr<InstantiateOperation> op, std::string guid,
                                   Handle<GameObject> parent, bool hasParent) {
    co_await NextFrame();
    if (hasParent && !parent.alive()) {
        op->Fail("the parent of the new instance of " + guid + " is gone");
        co_return;
    }
    Scene& scene = hasParent ? parent->GetScene() : _world.PersistentScene();
    Build build;
    try {
        build = _library.BuildTemplate(guid, scene, parent.get());
        InjectAndSpawn(ContainerFor(scene), build, !hasParent || parent->IsSpawned());
    } catch (const std::exception& error) {
        for (GameObject* root : build.roots) {
            GameObject::Destroy(*root);
        }
        LogError("Instantiating {} failed: {}", guid, error.what());
        op->Fail(error.what());
        co_return;
    }
    GameObject& root = *build.roots.front();
    RememberInstance(root);
    op->SetResult(root);
    op->Succeed();
}

void AssetDelivery::RememberInstance(const GameObject& root) {
    // Pruning when the table has doubled keeps the cost per instance constant.
    if (_instances.size() >= 2 * _instancesAfterPrune + 64) {
        std::erase_if(_instances, [](const auto& entry) { return Object::FindIncludingDestroyed(entry.second) == nullptr; });
        _instancesAfterPrune = _instances.size();
    }
    _instances.emplace(Key(root.Id()), root.Id());
}

bool AssetDelivery::ReleaseInstance(GameObject& instance) {
    if (_instances.erase(Key(instance.Id())) == 0) {
        return false;
    }
    GameObject::Destroy(instance);
    return true;
}

Task AssetDelivery::RunLoad(std::string guid, std::type_index type, std::string typeName,
                            std::function<std::shared_ptr<void>()> load) {
    co_await NextFrame();
    const auto held = _held.find(guid);
    if (held != _held.end()) {
        if (held->second.type != type) {
            FinishLoad(guid, nullptr, type, "asset " + guid + " is already loaded as another type than " + typeName);
        } else {
            FinishLoad(guid, held->second.object, type, {});
        }
        co_return;
    }
    try {
        FinishLoad(guid, load(), type, {});
    } catch (const std::exception& error) {
        LogError("Loading {} failed: {}", guid, error.what());
        FinishLoad(guid, nullptr, type, error.what());
    }
}

void AssetDelivery::FinishLoad(const std::string& guid, std::shared_ptr<void> object, std::type_index type,
                               const std::string& error) {
    auto pending = _pending.extract(guid);
    if (pending.empty()) {
        return;
    }
    auto& waiters = pending.mapped().waiters;
    if (object) {
        auto [held, inserted] = _held.try_emplace(guid, HeldAsset{object, type, 0});
        held->second.holds += static_cast<int>(waiters.size());
    }
    for (auto& waiter : waiters) {
        waiter(object ? &object : nullptr, error);
    }
}

bool AssetDelivery::ReleaseAsset(std::string_view guid) {
    const auto held = _held.find(std::string(guid));
    if (held == _held.end()) {
        return false;
    }
    if (--held->second.holds <= 0) {
        _held.erase(held);
    }
    return true;
}

int AssetDelivery::HoldCount(std::string_view guid) const {
    const auto held = _held.find(std::string(guid));
    return held != _held.end() ? held->second.holds : 0;
}

std::shared_ptr<SceneOperation> AssetDelivery::LoadSceneAsync(std::string guid, LoadSceneMode mode,
                                                              bool activateOnLoad, int /*priority*/,
                                                              SceneInjection injection) {
    auto op = std::make_shared<SceneOperation>();
    op->SetActivationAllowed(activateOnLoad);
    _sceneQueue.push_back({op, std::move(guid), mode, injection});
    if (!_sceneQueueRunning) {
        RunSceneQueue().Forget();
    }
    return op;
}

Task AssetDelivery::RunSceneQueue() {
    _sceneQueueRunning = true;
    while (!_sceneQueue.empty()) {
        QueuedScene next = std::move(_sceneQueue.front());
        _sceneQueue.erase(_sceneQueue.begin());
        co_await LoadScene(next.op, next.guid, next.mode, next.injection);
    }
    _sceneQueueRunning = false;
}

TaskOf<void> AssetDelivery::LoadScene(std::shared_ptr<SceneOperation> op, std::string guid, LoadSceneMode mode,
                                      SceneInjection injection) {
    co_await NextFrame();
    if (mode == LoadSceneMode::Single) {
        for (const auto& scene : _world.Scenes()) {
            if (scene.get() != &_world.PersistentScene()) {
                _world.UnloadScene(*scene.get());
            }
        }
        co_await NextFrame();  // the old scenes are freed at the end of the frame they were unloaded in
    }
    op->SetProgress(0.5f);
    co_await NextFrame();

    const CatalogEntry* entry = _library.GetCatalog().Find(guid);
    Scene& scene = _world.CreateScene(entry != nullptr ? entry->file.stem().string() : guid);
    LoadedScene loaded{guid, Handle<Scene>(scene), nullptr};
    if (injection == SceneInjection::SceneContainer) {
        loaded.container = std::make_unique<Container>(&_project);
    }
    Container& container = loaded.container ? *loaded.container : _project;
    Build build;
    try {
        build = _library.BuildScene(guid, scene);
        InjectAndSpawn(container, build, false);
    } catch (const std::exception& error) {
        _world.UnloadScene(scene);
        LogError("Loading scene {} failed: {}", guid, error.what());
        op->Fail(error.what());
        co_return;
    }
    _scenes.push_back(std::move(loaded));
    op->SetProgress(0.9f);
    if (!op->ActivationAllowed()) {
        co_await WaitUntil([operation = op.get()] { return operation->ActivationAllowed(); });
    }
    if (!scene.IsAlive()) {
        op->Fail("scene " + guid + " was unloaded before it was activated");
        co_return;
    }
    for (GameObject* root : build.roots) {
        scene.Spawn(*root);
    }
    op->SetResult(scene);
    op->Succeed();
    // The next scene activates only after this one's components have started.
    co_await NextFrame();
}

std::shared_ptr<SceneOperation> AssetDelivery::UnloadSceneAsync(std::string_view guid) {
    auto op = std::make_shared<SceneOperation>();
    const auto found = std::find_if(_scenes.rbegin(), _scenes.rend(), [&](const LoadedScene& loaded) {
        return loaded.guid == guid && loaded.scene.alive();
    });
    Handle<Scene> scene;
    if (found != _scenes.rend()) {
        scene = found->scene;
        _world.UnloadScene(*scene.get());
    }
    RunUnload(op, std::string(guid), scene).Forget();
    return op;
}

Task AssetDelivery::RunUnload(std::shared_ptr<SceneOperation> op, std::string guid, Handle<Scene> scene) {
    co_await NextFrame();  // the frame that unloaded the scene has freed its objects by now
    if (scene.Id().IsNull()) {
        op->Fail("no loaded scene has GUID " + guid);
        co_return;
    }
    // Containers of scenes that are gone go with them.
    std::erase_if(_scenes, [](const LoadedScene& loaded) { return !loaded.scene.alive(); });
    op->Succeed();
}

}  // namespace platform
