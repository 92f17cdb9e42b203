#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <unordered_map>

namespace platform {

class GameObject;

// The template instances one asset delivery made, so that it releases only
// its own. Instances freed some other way (their scene went) are forgotten as
// the table grows.
class InstanceRegistry {
public:
    void Remember(const GameObject& root);
    // Destroys `instance` if it is one of ours; false for any other object.
    bool Release(GameObject& instance);

private:
    std::unordered_map<std::uint64_t, ObjectId> _instances;
    std::size_t _sizeAfterPrune = 0;
};

}  // namespace platform
