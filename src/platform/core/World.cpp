#include "platform/core/World.h"

#include "platform/core/ComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldSystem.h"

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

World* current = nullptr;

// Where a phase's list sits in World::_hookOrders.
std::size_t HookSlot(FrameHooks hook) {
    return hook == FixedUpdateHook ? 0 : hook == UpdateHook ? 1 : 2;
}

bool Runs(const Component& component) {
    return component.IsAlive() && component.IsActiveAndEnabled() && component.HasStarted();
}

}  // namespace

World::World() : _tasks(_clock), _previous(current) {
    current = this;
    Clock::SetCurrent(&_clock);
    TaskScheduler::SetCurrent(&_tasks);
    ComponentTypes::Register<Transform>();
    _scenes.push_back(std::make_unique<Scene>(*this, "Persistent"));
}

World::~World() {
    // Flows go first, while the objects they belong to still exist; then every
    // scene is torn down through the normal OnDisable/OnDestroy path.
    _tasks.Clear();
    for (const auto& scene : _scenes) {
        UnloadScene(*scene);
    }
    FlushDestroyed();
    _tasks.Clear();
    _scenes.clear();
    current = _previous;
    Clock::SetCurrent(_previous != nullptr ? &_previous->_clock : nullptr);
    TaskScheduler::SetCurrent(_previous != nullptr ? &_previous->_tasks : nullptr);
}

World& World::Current() {
    if (current == nullptr) {
        throw std::logic_error("no world is running; create a World first");
    }
    return *current;
}

bool World::HasCurrent() { return current != nullptr; }

Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    _orderDirty = true;
    return *_scenes.back();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->Name() == name && !scene->IsUnloading()) {
            return scene.get();
        }
    }
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (scene._unloading) {
        return;
    }
    scene._unloading = true;
    scene.MarkDestroyRequested();
    for (const auto& root : scene._roots) {
        GameObject::Destroy(*root);
    }
    if (&scene != _scenes.front().get()) {
        _unloadQueue.push_back(&scene);
    }
}

void World::Tick(float realDelta) {
    const float real = std::max(0.0f, realDelta);
    const float clamped = std::min(real, _clock.maximumDeltaTime);
    ++_clock.frameCount;
    _clock.unscaledDeltaTime = real;
    _clock.unscaledTime += real;
    _clock.deltaTime = clamped * _clock.timeScale;
    _clock.time += _clock.deltaTime;

    RunPhysicsSteps();
    RunStarts();
    _tasks.ResumeFrame();
    RunPhase(&Component::Update, "Update", UpdateHook);
    RunPhase(&Component::LateUpdate, "LateUpdate", LateUpdateHook);
    for (WorldSystem* system : _systems) {
        system->AfterLateUpdate();
    }
    for (WorldSystem* system : _systems) {
        system->Render();
    }
    FlushDestroyed();
}

void World::RunPhysicsSteps() {
    // A small tolerance keeps float sums of frame deltas from losing a step
    // that is due exactly (50 frames of 0.02 s are 50 steps, not 49).
    constexpr double Tolerance = 1e-7;
    _physicsAccumulator += _clock.deltaTime;
    const double step = _clock.fixedDeltaTime;
    while (_physicsAccumulator + Tolerance >= step) {
        _physicsAccumulator -= step;
        // What was enabled since the last step (a demolished prop's fragments,
        // a pooled shell) starts before the step that can first touch it.
        RunStarts();
        _clock.inFixedStep = true;
        ++_clock.physicsStepCount;
        _clock.fixedTime += step;
        RunPhase(&Component::FixedUpdate, "FixedUpdate", FixedUpdateHook);
        _tasks.ResumePhysicsStep();
        for (WorldSystem* system : _systems) {
            system->Simulate(_clock.fixedDeltaTime);
        }
        for (WorldSystem* system : _systems) {
            system->DispatchContacts();
        }
        _clock.inFixedStep = false;
    }
}

void World::RunStarts() {
    // Start may enable further components; they start in this same phase.
    while (_pendingStarts > 0) {
        _pendingStarts = 0;
        const std::vector<Component*>& order = Order();
        const std::size_t count = order.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *_order[i];
            if (component.IsAlive() && component.IsActiveAndEnabled() && !component._started) {
                component._started = true;
                component.CallHook(&Component::Start, "Start");
            }
        }
    }
}

void World::RunPhase(void (Component::*hook)(), const char* hookName, FrameHooks which) {
    Order();
    const std::vector<Component*>& order = _hookOrders[HookSlot(which)];
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (Runs(*order[i])) {
            order[i]->CallHook(hook, hookName);
        }
    }
}

const std::vector<Component*>& World::Order() {
    // Rebuilt only between phases, so a phase walks a list that stays valid:
    // objects made during it wait for the next phase, destroyed ones are
    // skipped and freed only at the end of the frame.
    if (_orderDirty) {
        _orderDirty = false;
        _order.clear();
        for (const auto& scene : _scenes) {
            for (const auto& root : scene->_roots) {
                root->VisitTree([&](GameObject& object) {
                    // The transform (always first) has no hooks; the phases skip it.
                    for (std::size_t i = 1; i < object._components.size(); ++i) {
                        _order.push_back(object._components[i].get());
                    }
                });
            }
        }
        // Each phase walks only the components whose type has that hook: most
        // have an empty Update or FixedUpdate, and none need a visit for it.
        for (std::size_t slot = 0; slot < _hookOrders.size(); ++slot) {
            const auto bit = static_cast<std::uint8_t>(1u << slot);
            std::vector<Component*>& list = _hookOrders[slot];
            list.clear();
            for (Component* component : _order) {
                if ((component->_frameHooks & bit) != 0) {
                    list.push_back(component);
                }
            }
        }
    }
    return _order;
}

void World::QueueDestroy(Object& object) { _destroyQueue.push_back(object.Id()); }

void World::QueueStart() { ++_pendingStarts; }

void World::FlushDestroyed() {
    if (_destroyQueue.empty() && _unloadQueue.empty()) {
        return;
    }
    // OnDestroy may destroy more; keep flushing until nothing is queued.
    while (!_destroyQueue.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(_destroyQueue);
        for (ObjectId id : queue) {
            // Freed already when an ancestor went first: the id no longer resolves.
            if (Object* object = Object::FindIncludingDestroyed(id)) {
                FreeDestroyed(*object);
            }
        }
    }
    _orderDirty = true;
    _tasks.DropFlowsOfDeadOwners();
    for (Scene* scene : _unloadQueue) {
        const auto found = std::find_if(_scenes.begin(), _scenes.end(),
                                        [&](const auto& owned) { return owned.get() == scene; });
        // Whatever the scene's callbacks did, nothing of it can be left: objects
        // made in it while it unloaded were born destroyed and went above, and
        // none of its objects could be moved out.
        if (found != _scenes.end()) {
            _scenes.erase(found);
        }
    }
    _unloadQueue.clear();
}

void World::FreeDestroyed(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        std::vector<GameObject*> tree;
        gameObject->VisitTree([&](GameObject& node) { tree.push_back(&node); });
        for (GameObject* node : tree) {
            for (const auto& component : node->_components) {
                if (component->_enableDelivered) {
                    component->_enableDelivered = false;
                    component->CallHook(&Component::OnDisable, "OnDisable");
                }
            }
        }
        for (GameObject* node : tree) {
            for (const auto& component : node->_components) {
                if (component->_awoken) {
                    component->_awoken = false;
                    component->CallHook(&Component::OnDestroy, "OnDestroy");
                }
            }
        }
        GameObject* parent = gameObject->_parent;
        std::unique_ptr<GameObject> owned = parent != nullptr
                                                ? parent->DetachChild(*gameObject)
                                                : gameObject->_scene->DetachRoot(*gameObject);
        return;  // `owned` frees the tree here
    }
    auto& component = static_cast<Component&>(object);
    if (component._enableDelivered) {
        component._enableDelivered = false;
        component.CallHook(&Component::OnDisable, "OnDisable");
    }
    if (component._awoken) {
        component._awoken = false;
        component.CallHook(&Component::OnDestroy, "OnDestroy");
    }
    if (GameObject* owner = component._gameObject) {
        auto& components = owner->_components;
        const auto found = std::find_if(components.begin(), components.end(),
                                        [&](const auto& c) { return c.get() == &component; });
        if (found != components.end()) {
            components.erase(found);
        }
    }
}

GameObject& World::Clone(const GameObject& source, GameObject* parent, bool spawn) {
    Scene& scene = parent != nullptr ? parent->GetScene() : source.GetScene();
    ObjectIdMap ids;
    std::vector<Component*> copies;

    auto copyTree = [&](auto& self, const GameObject& from, GameObject* under) -> GameObject& {
        GameObject& to = scene.CreateObject(from._name, under);
        to._tag = from._tag;
        to._layer = from._layer;
        to._activeSelf = from._activeSelf;
        const Transform& fromTransform = from.GetTransform();
        to._transform->SetLocalPosition(fromTransform.LocalPosition());
        to._transform->SetLocalRotation(fromTransform.LocalRotation());
        to._transform->SetLocalScale(fromTransform.LocalScale());
        ids.Add(from.Id(), to.Id());
        ids.Add(fromTransform.Id(), to._transform->Id());
        for (std::size_t i = 1; i < from._components.size(); ++i) {
            const Component& original = *from._components[i];
            if (!original.IsAlive()) {
                continue;
            }
            Component& copy = to.AttachComponent(ComponentTypes::Clone(original));
            ids.Add(original.Id(), copy.Id());
            copies.push_back(&copy);
        }
        for (const auto& child : from._children) {
            if (child->IsAlive()) {
                self(self, *child, &to);
            }
        }
        return to;
    };

    GameObject& root = copyTree(copyTree, source, parent);
    for (Component* copy : copies) {
        ComponentTypes::Remap(*copy, ids);
    }
    if (spawn && (parent == nullptr || parent->IsSpawned())) {
        scene.Spawn(root);
    }
    return root;
}

void World::AddSystem(WorldSystem& system) { _systems.push_back(&system); }

void World::RemoveSystem(WorldSystem& system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), &system), _systems.end());
}

}  // namespace platform
