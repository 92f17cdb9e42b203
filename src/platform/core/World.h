#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tasks/TaskScheduler.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Scene;
class WorldSystem;

// The running game: the loaded scenes, the clock, the task scheduler and the
// frame loop. One world is current at a time (the newest); `Time`, the waits
// of flows and object destruction act on it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Scenes are visited in the order they were created. The persistent scene
    // is the first and holds what lives for the whole run.
    Scene& CreateScene(std::string name);
    Scene& PersistentScene() const { return *_scenes.front(); }
    Scene* FindScene(std::string_view name) const;
    // Destroys every object of the scene (OnDisable, OnDestroy at the end of
    // this frame) and then removes the scene itself, whatever those callbacks
    // do: objects they create in the scene are born destroyed, and objects
    // marked for destruction cannot be moved out of it.
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }

    // One frame: physics steps, Start, flows, Update, LateUpdate, systems,
    // render, then the destruction flush. realDelta is in seconds.
    void Tick(float realDelta);

    // A copy of `source`'s tree under `parent` (or a root of parent's or the
    // source's scene), with references inside the tree pointing into the copy;
    // spawned when `spawn` is set.
    GameObject& Clone(const GameObject& source, GameObject* parent, bool spawn = true);

    Clock& GetClock() { return _clock; }
    TaskScheduler& Tasks() { return _tasks; }
    void AddSystem(WorldSystem& system);
    void RemoveSystem(WorldSystem& system);

    // Called by objects and components as they change.
    void QueueDestroy(Object& object);
    // A component was enabled and has not started: the next start phase runs.
    void QueueStart();
    void MarkOrderDirty() { _orderDirty = true; }

private:
    void RunPhysicsSteps();
    void RunStarts();
    // Calls `hook` on every running component whose type has it, in frame order.
    void RunPhase(void (Component::*hook)(), const char* hookName, FrameHooks which);
    void FlushDestroyed();
    void FreeDestroyed(Object& object);
    const std::vector<Component*>& Order();

    Clock _clock;
    TaskScheduler _tasks;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<WorldSystem*> _systems;
    std::vector<ObjectId> _destroyQueue;
    std::vector<Scene*> _unloadQueue;
    std::vector<Component*> _order;
    // _order cut down to the components with FixedUpdate, Update, LateUpdate.
    std::array<std::vector<Component*>, 3> _hookOrders;
    std::size_t _pendingStarts = 0;
    bool _orderDirty = true;
    double _physicsAccumulator = 0;
    World* _previous = nullptr;
};

}  // namespace platform
