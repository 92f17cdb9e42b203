#pragma once

#include "platform/core/Object.h"

#include <string>

namespace platform {

class Collider;
class Collision;
class GameObject;
class Transform;
class World;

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

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
};

}  // namespace platform
