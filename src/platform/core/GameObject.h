#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class Scene;
class Transform;

// A node of a scene: a name, tag, layer, active flag, a transform and an
// ordered list of components, owning its children. Objects are built inert;
// Spawn brings a whole tree to life (Awake/OnEnable in object order), so a
// loader can build and inject everything first. Destroy only marks: the tree
// reads as not alive at once and is freed at the end of the frame.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    // Layers are 0 to 31; anything else is a content error and throws.
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Switching an object off calls OnDisable on every enabled component below
    // it, switching it on calls OnEnable (Awake first where it never ran).
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children.at(index); }
    // The first direct child with that name, or null.
    GameObject* FindChild(std::string_view name) const;
    // Moves this object under `parent` (null: a root of parent's scene, or of
    // its own). With worldPositionStays the world pose is kept. Refused and
    // logged when this object or the new parent is marked for destruction.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsSpawned() const { return _spawned; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // Attaches a component made elsewhere (the content loader, cloning).
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Depth-first from this object; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Requests destruction of an object tree or one component at the end of
    // the frame; both read as not alive from this call on. Repeats are ignored.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);

    std::string DebugName() const override { return _name; }

    // Visits this object and every descendant depth-first in authored order.
    template <typename Visitor>
    void VisitTree(Visitor&& visit);

private:
    friend class Component;
    friend class Scene;
    friend class World;
    friend class Transform;

    GameObject(std::string name, Scene& scene, GameObject* parent);

    void AttachChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void SetSceneRecursive(Scene& scene);
    void MarkSpawned();
    void MarkDestroyedRecursive();
    // Delivers Awake/OnEnable/OnDisable so each component matches what its
    // object's state now asks for.
    void RefreshTree();
    void RefreshSubtree(bool parentActive);
    void Refresh(Component& component);
    // Refresh with the object's awake state already known; returns whether a
    // hook ran (which may have changed that state).
    bool Refresh(Component& component, bool awake);
    bool ShouldBeAwake() const;
    void StructureChanged();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _spawned = false;
    Scene* _scene;
    GameObject* _parent;
    Transform* _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components attach to game objects");
    ComponentTypes::NoteFrameHooks<T>();
    return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

namespace component_detail {
// `component` as a T, once Is<T>() said it is one.
template <typename T>
T* As(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}
}  // namespace component_detail

// `component` as a T, or null when it is none: what dynamic_cast would say,
// answered from the component's type index. For walks over many components.
template <typename T>
T* ComponentAs(Component* component) {
    return component != nullptr && component->template Is<T>() ? component_detail::As<T>(component) : nullptr;
}

template <typename T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<T>(const_cast<Component*>(component));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->IsAlive() && component->template Is<T>()) {
            return component_detail::As<T>(component.get());
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (component->IsAlive() && component->template Is<T>()) {
            found.push_back(component_detail::As<T>(component.get()));
        }
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    const_cast<GameObject*>(this)->VisitTree([&](GameObject& object) {
        if (includeInactive || object.ActiveInHierarchy()) {
            for (T* component : object.GetComponents<T>()) {
                found.push_back(component);
            }
        }
    });
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename Visitor>
void GameObject::VisitTree(Visitor&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->VisitTree(visit);
    }
}

}  // namespace platform
