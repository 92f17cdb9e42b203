#pragma once

#include "platform/assets/AsyncOperation.h"
#include "platform/assets/SceneContainers.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ContentLibrary;
class World;

enum class LoadSceneMode { Single, Additive };

// Loads and unloads catalogued scenes, one at a time in request order: each
// is built, injected whole and spawned, and its components start before the
// next one activates. Bad content fails the load with the content error's
// message, logged once; nothing half-built stays behind. A scene unloaded
// while it waits for activation fails its load; nothing of it is touched
// after it was freed.
class SceneLoader final : public Object {
public:
    SceneLoader(World& world, ContentLibrary& library, SceneContainers& containers);

    // Single mode unloads every other scene first (the persistent one stays).
    // With activateOnLoad false the scene waits, built but not spawned, until
    // the operation's AllowActivation.
    std::shared_ptr<SceneOperation> LoadAsync(std::string guid, LoadSceneMode mode, bool activateOnLoad,
                                              SceneInjection injection);
    // Unloads the scene loaded last from that GUID; done once its objects are
    // freed (OnDisable, OnDestroy) at the end of a frame.
    std::shared_ptr<SceneOperation> UnloadAsync(std::string_view guid);

    std::string DebugName() const override { return "scene loader"; }

private:
    struct Queued {
        std::shared_ptr<SceneOperation> op;
        std::string guid;
        LoadSceneMode mode;
        SceneInjection injection;
    };

    Task RunQueue();
    TaskOf<void> Load(Queued request);
    Task RunUnload(std::shared_ptr<SceneOperation> op, std::string guid, Handle<Scene> scene);

    World& _world;
    ContentLibrary& _library;
    SceneContainers& _containers;
    std::vector<Queued> _queue;
    bool _queueRunning = false;
};

}  // namespace platform
