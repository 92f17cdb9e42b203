#include "platform/di/InjectorRegistry.h"

namespace platform {

InjectorRegistry& InjectorRegistry::Shared() {
    // Built on first use, so types may register from static initialisers in any
    // translation unit.
    static InjectorRegistry registry;
    return registry;
}

InjectorRegistry::Injector InjectorRegistry::Find(std::type_index type) const {
    const auto found = _injectors.find(type);
    return found != _injectors.end() ? found->second : nullptr;
}

}  // namespace platform
