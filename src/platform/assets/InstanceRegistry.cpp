#include "platform/assets/InstanceRegistry.h"

#include "platform/core/GameObject.h"

namespace platform {

void InstanceRegistry::Remember(const GameObject& root) {
    // Pruning when the table has doubled keeps the cost per instance constant.
    if (_instances.size() >= 2 * _sizeAfterPrune + 64) {
        std::erase_if(_instances,
                      [](const auto& entry) { return Object::FindIncludingDestroyed(entry.second) == nullptr; });
        _sizeAfterPrune = _instances.size();
    }
    _instances.emplace(root.Id().Packed(), root.Id());
}

bool InstanceRegistry::Release(GameObject& instance) {
    if (_instances.erase(instance.Id().Packed()) == 0) {
        return false;
    }
    GameObject::Destroy(instance);
    return true;
}

}  // namespace platform
