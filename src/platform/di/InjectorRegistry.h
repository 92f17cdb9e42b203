#pragma once

#include "platform/di/Container.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace platform {

// Injectors by type, for objects whose concrete type is known only at run time
// (components and plain objects built from content, installers held through
// their base). Container::InjectDynamic looks types up here.
class InjectorRegistry {
public:
    // Injects `object`, which points to a complete object of the registered type.
    using Injector = void (*)(Container& container, void* object);

    // The registry that Container::InjectDynamic uses.
    static InjectorRegistry& Shared();

    // Registers T's injector (its Construct chain, or nothing when it has none)
    // and returns it. Registering T again changes nothing.
    template <class T>
    Injector RegisterInjectable() {
        const Injector injector = &InjectAs<T>;
        _injectors.try_emplace(typeid(T), injector);
        return injector;
    }

    // The injector registered for the type, or null.
    Injector Find(std::type_index type) const;

private:
    template <class T>
    static void InjectAs(Container& container, void* object) {
        container.Inject(*static_cast<T*>(object));
    }

    std::unordered_map<std::type_index, Injector> _injectors;
};

}  // namespace platform
