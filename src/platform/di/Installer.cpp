#include "platform/di/Installer.h"

#include "platform/di/InjectionError.h"

namespace platform {

void Installer::Construct(Container& container) {
    _container = &container;
}

Container& Installer::GetContainer() const {
    if (_container == nullptr) {
        // Usually an installer held through its base whose type never
        // registered an injector, so the container could not reach it.
        throw InjectionError(
            "An installer asked for its container before it was injected; inject it first "
            "(register its type with InjectorRegistry::RegisterInjectable when it is injected dynamically)");
    }
    return *_container;
}

}  // namespace platform
