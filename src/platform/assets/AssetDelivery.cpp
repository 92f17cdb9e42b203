/*
 * Runs template instantiation across frames and passes scene loads on to the scene loader.
 * InstantiateAsync returns its operation at once, and RunInstantiate does the work after the next
 * frame begins: build, inject, optionally switch off, spawn, then register and report. The
 * operation is shared with the caller, who learns of success or failure only through it.
 */
#include "platform/assets/AssetDelivery.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/tasks/Waits.h"

#include <exception>

namespace platform {

AssetDelivery::AssetDelivery(World& world, ContentLibrary& library, Container& projectContainer)
    : _world(world),
      _library(library),
      _cache(library),
      _containers(projectContainer),
      _scenes(world, library, _containers) {}

AssetDelivery::~AssetDelivery() = default;

std::shared_ptr<InstantiateOperation> AssetDelivery::InstantiateAsync(std::string guid, GameObject* parent,
                                                                      bool active) {
    auto op = std::make_shared<InstantiateOperation>();
    // Whether a parent was given is recorded now, since after the wait an empty handle alone could
    // not tell "no parent" from "parent destroyed".
    RunInstantiate(op, std::move(guid), Handle<GameObject>(parent), parent != nullptr, active).Forget();
    return op;
}

Task AssetDelivery::RunInstantiate(std::shared_ptr<InstantiateOperation> op, std::string guid,
                                   Handle<GameObject> parent, bool hasParent, bool active) {
    co_await NextFrame();
    if (hasParent && !parent.alive()) {
        op->Fail("the parent of the new instance of " + guid + " is gone");
        co_return;
    }
    Scene& scene = hasParent ? parent->GetScene() : _world.PersistentScene();
    // Declared outside the try so that the handler can destroy the roots already built when
    // injection throws.
    Build build;
    try {
        build = _library.BuildTemplate(guid, scene, parent.get());
        InjectBuild(_containers.ContainerFor(scene), build);
    } catch (const std::exception& error) {
        for (GameObject* root : build.roots) {
            GameObject::Destroy(*root);
        }
        LogError("Instantiating {} failed: {}", guid, error.what());
        op->Fail(error.what());
        co_return;
    }
    // Has to come before Spawn, which would otherwise wake the objects.
    if (!active) {
        for (GameObject* root : build.roots) {
            root->SetActive(false);
        }
    }
    if (!hasParent || parent->IsSpawned()) {
        for (GameObject* root : build.roots) {
            scene.Spawn(*root);
        }
    }
    GameObject& root = *build.roots.front();
    // Only the first root is registered and returned, so ReleaseInstance accepts that object
    // alone. Registering before Succeed means a finished operation's result can already be
    // released.
    _instances.Remember(root);
    op->SetResult(root);
    op->Succeed();
}

std::shared_ptr<SceneOperation> AssetDelivery::LoadSceneAsync(std::string guid, LoadSceneMode mode,
                                                              bool activateOnLoad, int /*priority*/,
                                                              SceneInjection injection) {
    return _scenes.LoadAsync(std::move(guid), mode, activateOnLoad, injection);
}

}  // namespace platform
