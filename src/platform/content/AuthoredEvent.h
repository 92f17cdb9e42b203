#pragma once

#include "platform/content/MethodInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstddef>
#include <vector>

namespace platform {

class ObjectIdMap;

// An authored list of calls (button presses, route steps, animation events):
// each names a target component, one of its registered methods and the
// argument to pass. The loader resolves the names once; Invoke only calls.
class AuthoredEvent {
public:
    struct Call {
        Handle<Component> target;
        const MethodInfo* method = nullptr;
        EventArgument argument;
    };

    // Calls every method in authored order. A target that is dead when its turn
    // comes (also one that an earlier call destroyed) is skipped. An exception
    // from a method propagates and the later calls do not run. The list must
    // not be changed while it runs: AddCall during Invoke throws.
    void Invoke() const;

    void AddCall(Call call);
    const std::vector<Call>& Calls() const { return _calls; }
    std::size_t Size() const { return _calls.size(); }
    bool Empty() const { return _calls.empty(); }

    // Re-points targets and object arguments into a cloned tree.
    void Remap(const ObjectIdMap& ids);

private:
    std::vector<Call> _calls;
    mutable bool _invoking = false;
};

}  // namespace platform
