/*
 * Runs scene loads through one queue and unloads through tasks of their own, both reporting
 * through a SceneOperation handed to the caller. LoadAsync queues a request and starts RunQueue if
 * it is idle; RunQueue awaits Load for each request, so a load waiting for activation holds back
 * those behind it. Load creates the scene, builds and injects it, records it in the shared
 * containers, waits for permission, then spawns the roots and completes the operation. UnloadAsync
 * bypasses the queue, so a recorded scene can vanish while its load still waits.
 */
#include "platform/assets/SceneLoader.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/tasks/Waits.h"

#include <exception>

namespace platform {

SceneLoader::SceneLoader(World& world, ContentLibrary& library, SceneContainers& containers)
    : _world(world), _library(library), _containers(containers) {}

std::shared_ptr<SceneOperation> SceneLoader::LoadAsync(std::string guid, LoadSceneMode mode, bool activateOnLoad,
                                                       SceneInjection injection) {
    auto op = std::make_shared<SceneOperation>();
    op->SetActivationAllowed(activateOnLoad);
    _queue.push_back({op, std::move(guid), mode, injection});
    // A running queue picks the new request up in its loop; a second runner would let two loads
    // overlap.
    if (!_queueRunning) {
        RunQueue().Forget();
    }
    return op;
}

Task SceneLoader::RunQueue() {
    _queueRunning = true;
    while (!_queue.empty()) {
        // The request is moved out before the await, since LoadAsync may push onto the vector and
        // reallocate it while the load is suspended.
        Queued next = std::move(_queue.front());
        _queue.erase(_queue.begin());
        co_await Load(std::move(next));
    }
    _queueRunning = false;
}

TaskOf<void> SceneLoader::Load(Queued request) {
    const std::shared_ptr<SceneOperation>& op = request.op;
    co_await NextFrame();
    if (request.mode == LoadSceneMode::Single) {
        for (const auto& scene : _world.Scenes()) {
            if (scene.get() != &_world.PersistentScene()) {
                _world.UnloadScene(*scene);
            }
        }
        co_await NextFrame();  // the old scenes are freed at the end of the frame they were unloaded in
    }
    op->SetProgress(0.5f);
    co_await NextFrame();

    const CatalogEntry* entry = _library.GetCatalog().Find(request.guid);
    Scene& built = _world.CreateScene(entry != nullptr ? entry->file.stem().string() : request.guid);
    std::unique_ptr<Container> container = _containers.MakeContainer(request.injection);
    Build build;
    try {
        build = _library.BuildScene(request.guid, built);
        // A scene without its own container is not recorded yet, so ContainerFor yields the
        // project container.
        InjectBuild(container ? *container : _containers.ContainerFor(built), build);
    } catch (const std::exception& error) {
        _world.UnloadScene(built);
        LogError("Loading scene {} failed: {}", request.guid, error.what());
        op->Fail(error.what());
        co_return;
    }
    _containers.Add(request.guid, built, std::move(container));
    op->SetProgress(0.9f);

    // Across the wait for activation the scene may be unloaded and freed:
    // from here on it and its roots are known only by handle.
    const Handle<Scene> scene(built);
    std::vector<Handle<GameObject>> roots(build.roots.begin(), build.roots.end());
    // Drops the build's raw pointers, which could dangle across the wait.
    build = {};
    if (!op->ActivationAllowed()) {
        co_await WaitUntil([operation = op.get()] { return operation->ActivationAllowed(); });
    }
    Scene* activated = scene.get();
    if (activated == nullptr) {
        op->Fail("scene " + request.guid + " was unloaded before it was activated");
        co_return;
    }
    for (const Handle<GameObject>& root : roots) {
        // A root destroyed during the wait yields null here and is skipped.
        if (GameObject* object = root.get()) {
            activated->Spawn(*object);
        }
    }
    op->SetResult(*activated);
    op->Succeed();
    // The next scene activates only after this one's components have started.
    co_await NextFrame();
}

std::shared_ptr<SceneOperation> SceneLoader::UnloadAsync(std::string_view guid) {
    auto op = std::make_shared<SceneOperation>();
    Handle<Scene> scene;
    if (Scene* loaded = _containers.FindLoaded(guid)) {
        scene = Handle<Scene>(*loaded);
        _world.UnloadScene(*loaded);
    }
    RunUnload(op, std::string(guid), scene).Forget();
    return op;
}

Task SceneLoader::RunUnload(std::shared_ptr<SceneOperation> op, std::string guid, Handle<Scene> scene) {
    co_await NextFrame();  // the frame that unloaded the scene has freed its objects by now
    // Tests the id rather than get(): a scene that was found and has since been freed also yields
    // null, but that is a successful unload.
    if (scene.Id().IsNull()) {
        op->Fail("no loaded scene has GUID " + guid);
        co_return;
    }
    // Containers of scenes that are gone go with them.
    _containers.ForgetGone();
    op->Succeed();
}

}  // namespace platform
