/*
 * Passes changes of the enabled flag to the owning game object, which decides the hooks, and runs
 * hooks behind a catch.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <exception>
#include <typeinfo>

namespace platform {

// Owner, type index and lifecycle flags restart at their defaults, so a copy of a started
// component counts as not awoken.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Unattached, only the flag is kept; attaching refreshes later.
    if (_gameObject != nullptr) {
        _gameObject->Refresh(*this);
    }
}

void Component::CallHook(void (Component::*hook)(), const char* hookName) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        LogError("{} in {}: {}", hookName, DebugName(), error.what());
    }
}

std::string Component::DebugName() const {
    const std::string type = Object::DebugName();
    return _gameObject != nullptr ? _gameObject->Name() + " (" + type + ")" : type;
}

}  // namespace platform
