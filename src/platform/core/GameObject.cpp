/*
 * Builds the object tree and turns changes to it into lifecycle hooks. Switching, reparenting and
 * attaching change the stored state first and then go through Refresh, which compares what a
 * component should be with what it was last told and calls the hooks that close the gap. Nothing
 * is delivered until the tree is marked spawned. Destroy marks and queues with the world, while
 * ownership stays with the parent's or scene's unique_ptr.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

GameObject::GameObject(std::string name, Scene& scene, GameObject* parent)
    : _name(std::move(name)), _scene(&scene), _parent(parent) {
    auto transform = std::make_unique<Transform>();
    static const ComponentTypes::Facts transformFacts = ComponentTypes::FactsOf(*transform);
    transform->_gameObject = this;
    transform->_typeIndex = transformFacts.index;
    // Leaves the frame loop no phase in which to visit a transform, whatever the registry says.
    transform->_frameHooks = 0;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse, so nothing outlives what it hangs from.
    _children.clear();
    // The transform sits at index 0, so it is freed last and the other components' destructors can
    // still reach it.
    while (!_components.empty()) {
        _components.pop_back();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("layer " + std::to_string(layer) + " of '" + _name +
                                "' is outside 0..31");
    }
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || !IsAlive()) {
        return;
    }
    _activeSelf = active;
    RefreshTree();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        // A child awaiting destruction is skipped, so a live one of the same name further on is
        // found.
        if (child->_name == name && child->IsAlive()) {
            return child.get();
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // An object marked for destruction goes with the tree it was marked in,
    // and a dying tree takes no new members: either move would leave an
    // object that reads as destroyed but is never freed, or the reverse.
    if (!IsAlive() || (parent != nullptr && !parent->IsAlive())) {
        LogError("'{}' was not moved under '{}': {} marked for destruction", _name,
                 parent != nullptr ? parent->_name : std::string("the scene root"),
                 IsAlive() ? "the new parent is" : "it is");
        return;
    }
    // Starts at the parent itself, so parenting an object to itself is caught too. With A above B
    // above C, moving A under C visits C, B, then A and throws, before anything was detached.
    for (const GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw std::logic_error("cannot parent '" + _name + "' under its own descendant");
        }
    }
    // Read before detaching, because the world pose depends on the old ancestors.
    const Vector3 position = _transform->Position();
    const Quaternion rotation = _transform->Rotation();

    // Between detach and attach this local is the sole owner of the object.
    std::unique_ptr<GameObject> self =
        _parent != nullptr ? _parent->DetachChild(*this) : _scene->DetachRoot(*this);
    if (parent != nullptr) {
        parent->AttachChild(std::move(self));
    } else {
        _scene->AttachRoot(std::move(self));
    }
    if (worldPositionStays) {
        _transform->SetPosition(position);
        _transform->SetRotation(rotation);
    }
    // Its world pose now hangs from other ancestors, whatever its local pose.
    _transform->Touch();
    StructureChanged();
    RefreshTree();
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (component->_gameObject != nullptr) {
        throw std::logic_error("component " + component->DebugName() +
                               " already belongs to an object");
    }
    const ComponentTypes::Facts& facts = ComponentTypes::FactsOf(*component);
    component->_gameObject = this;
    component->_typeIndex = facts.index;
    component->_frameHooks = facts.frameHooks;
    // Taken before the move empties the pointer. It stays valid if a hook in Refresh attaches more
    // components and the vector grows, as the component itself does not move.
    Component& attached = *component;
    _components.push_back(std::move(component));
    StructureChanged();
    Refresh(attached);
    return attached;
}

void GameObject::Destroy(GameObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    // Marking comes first and covers descendants too, so a later Destroy on one of them returns
    // early at the check above.
    object.MarkDestroyedRecursive();
    object._scene->GetWorld().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    if (component.Is<Transform>()) {
        throw std::logic_error("a transform goes only with its object; destroy the object");
    }
    component.MarkDestroyRequested();
    // A component with no object is only marked, as there is no world to queue it in.
    if (component._gameObject != nullptr) {
        component._gameObject->_scene->GetWorld().QueueDestroy(component);
    }
}

void GameObject::AttachChild(std::unique_ptr<GameObject> child) {
    child->_parent = this;
    child->SetSceneRecursive(*_scene);
    _children.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    const auto found = std::find_if(_children.begin(), _children.end(),
                                    [&](const auto& owned) { return owned.get() == &child; });
    // Moved out first, since erasing an owning pointer would free the child.
    std::unique_ptr<GameObject> detached = std::move(*found);
    _children.erase(found);
    detached->_parent = nullptr;
    return detached;
}

void GameObject::SetSceneRecursive(Scene& scene) {
    VisitTree([&](GameObject& object) { object._scene = &scene; });
}

void GameObject::MarkSpawned() {
    VisitTree([](GameObject& object) { object._spawned = true; });
}

void GameObject::MarkDestroyedRecursive() {
    VisitTree([](GameObject& object) {
        object.MarkDestroyRequested();
        for (const auto& component : object._components) {
            component->MarkDestroyRequested();
        }
    });
}

bool GameObject::ShouldBeAwake() const { return _spawned && IsAlive() && ActiveInHierarchy(); }

void GameObject::Refresh(Component& component) { Refresh(component, ShouldBeAwake()); }

bool GameObject::Refresh(Component& component, bool awake) {
    if (!_spawned) {
        return false;
    }
    bool hookRan = false;
    if (!component._awoken && awake) {
        // Set before the call so that a refresh started from inside Awake does not run it twice,
        // and an Awake whose exception was caught is not retried. The enabled flag is not asked: a
        // disabled component is awoken too.
        component._awoken = true;
        component.CallHook(&Component::Awake, "Awake");
        awake = ShouldBeAwake();  // Awake may switch its own object off
        hookRan = true;
    }
    // If Awake called SetEnabled(false), this is now false and OnEnable is not called.
    const bool wanted = awake && component._enabled && component.IsAlive();
    if (wanted && !component._enableDelivered) {
        // Also set first: if OnEnable disables its own component, the nested refresh sees true
        // here and calls OnDisable at once.
        component._enableDelivered = true;
        component.CallHook(&Component::OnEnable, "OnEnable");
        if (!component._started) {
            _scene->GetWorld().QueueStart();
        }
        hookRan = true;
    } else if (!wanted && component._enableDelivered) {
        component._enableDelivered = false;
        component.CallHook(&Component::OnDisable, "OnDisable");
        hookRan = true;
    }
    return hookRan;
}

// A root counts as having an active parent.
void GameObject::RefreshTree() { RefreshSubtree(_parent == nullptr || _parent->ActiveInHierarchy()); }

void GameObject::RefreshSubtree(bool parentActive) {
    // The hierarchy's state is worked out once per object on the way down and
    // only looked up again after a hook ran, since a hook may switch objects
    // on or off. Index loops: a hook may add components or children.
    bool active = parentActive && _activeSelf;
    // `active` is what the children inherit; `awake` also needs this object spawned and alive, and
    // is for its own components.
    bool awake = _spawned && IsAlive() && active;
    // From 1: the transform, always first, has no hooks to deliver.
    for (std::size_t i = 1; i < _components.size(); ++i) {
        if (Refresh(*_components[i], awake)) {
            active = ActiveInHierarchy();
            awake = ShouldBeAwake();
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshSubtree(active);
    }
}

void GameObject::StructureChanged() { _scene->GetWorld().MarkOrderDirty(); }

}  // namespace platform
