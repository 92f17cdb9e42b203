#pragma once

#include "platform/core/Object.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class Collider;
class Collision;
class GameObject;
class Transform;
class World;

// The per-frame hooks of Component that a type may give a body; the frame
// loop visits a component in a phase only when its type overrides that hook.
enum FrameHooks : std::uint8_t {
    FixedUpdateHook = 1,
    UpdateHook = 2,
    LateUpdateHook = 4,
    AllFrameHooks = FixedUpdateHook | UpdateHook | LateUpdateHook,
};

// A behaviour attached to a game object. The frame loop calls its hooks:
// Awake once when its object first becomes active, OnEnable/OnDisable as it
// turns on and off, Start once at the beginning of the frame after it was
// first enabled (before its first Update), then Update, LateUpdate and
// FixedUpdate while enabled, OnDestroy when the end-of-frame flush frees it.
// Methods stay callable while the object is inactive.
class Component : public Object {
public:
    Component() = default;
    // Copies authored state for cloning; the copy belongs to no object yet.
    Component(const Component& other);
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    bool HasGameObject() const { return _gameObject != nullptr; }

    bool Enabled() const { return _enabled; }
    // Turning a component off calls OnDisable at once; turning it on calls
    // OnEnable (and Awake first, if it never ran) when its object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enableDelivered; }
    bool HasStarted() const { return _started; }

    std::string DebugName() const override;

    // Whether this component is a T (what dynamic_cast would say), answered
    // from its type's index once that type has been asked about T.
    template <typename T>
    bool Is() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}

private:
    friend class GameObject;
    friend class World;

    // Every hook of the frame loop runs behind this boundary: a fault in one
    // component is logged with its name and the hook, and the frame goes on.
    void CallHook(void (Component::*hook)(), const char* hookName);

    // Records which bases the type of this component has as T; see Is().
    template <typename T>
    bool LearnIs() const;

    GameObject* _gameObject = nullptr;
    std::uint32_t _typeIndex = 0;  // 0 until attached: Is() then asks dynamic_cast each time
    std::uint8_t _frameHooks = AllFrameHooks;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
};

// The frame hooks that T overrides. A hook T cannot name from outside (a
// private override) counts as overridden, as does anything unclear.
template <typename T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; }) {
        hooks |= FixedUpdateHook;
    }
    if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) {
        hooks |= UpdateHook;
    }
    if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) {
        hooks |= LateUpdateHook;
    }
    return hooks;
}

namespace component_detail {
// Per asked type T, by component type index: 0 not known yet, 1 is a T, -1 is not.
template <typename T>
std::vector<std::int8_t>& IsTable() {
    static std::vector<std::int8_t> table;
    return table;
}
}  // namespace component_detail

template <typename T>
bool Component::Is() const {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        const std::vector<std::int8_t>& table = component_detail::IsTable<T>();
        if (_typeIndex < table.size() && table[_typeIndex] != 0) {
            return table[_typeIndex] > 0;
        }
        return LearnIs<T>();
    }
}

template <typename T>
bool Component::LearnIs() const {
    const bool is = dynamic_cast<const T*>(this) != nullptr;
    if (_typeIndex != 0) {
        // Every component of one concrete type gives the same answer.
        std::vector<std::int8_t>& table = component_detail::IsTable<T>();
        if (table.size() <= _typeIndex) {
            table.resize(_typeIndex + 1, 0);
        }
        table[_typeIndex] = is ? 1 : -1;
    }
    return is;
}

}  // namespace platform
