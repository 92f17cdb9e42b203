#pragma once

#include <algorithm>
#include <vector>

namespace platform {

// The live, enabled instances of one component type, in the order they were
// enabled. Components add themselves in OnEnable and leave in OnDisable and
// in their destructor, so the list never holds a freed component. Walking it
// must not enable or disable instances of the same type.
template <typename T>
class EnabledInstances {
public:
    static void Add(T& instance) {
        if (std::find(List().begin(), List().end(), &instance) == List().end()) {
            List().push_back(&instance);
        }
    }
    static void Remove(T& instance) { std::erase(List(), &instance); }
    static const std::vector<T*>& All() { return List(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> instances;
        return instances;
    }
};

}  // namespace platform
