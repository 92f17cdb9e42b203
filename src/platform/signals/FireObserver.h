#pragma once

#include <typeindex>

namespace platform {

// Watches every fire on a bus, before any handler runs; the trace writer is one.
struct FireObserver {
    virtual ~FireObserver() = default;
    // The signal points at the value being fired, of the type that type names;
    // it is valid only during the call.
    virtual void OnFire(std::type_index type, const void* signal) = 0;
};

}  // namespace platform
