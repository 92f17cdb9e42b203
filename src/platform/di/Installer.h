#pragma once

#include "platform/di/Container.h"

namespace platform {

// A plain object that adds one part of the game's bindings (a service, its
// configuration, the signals it owns) to a container. The container reaches it
// through injection; an installer that needs more collaborators declares
// `using Super = Installer;` and a Construct of its own, which runs after this one.
class Installer {
public:
    virtual ~Installer() = default;

    // Remembers the container to bind into; called by the container's injection.
    void Construct(Container& container);

    // Adds this installer's bindings and declarations. Runs after injection;
    // throws InjectionError when the installer was never injected.
    virtual void InstallBindings() = 0;

protected:
    // The container this installer was injected by.
    Container& GetContainer() const;

private:
    Container* _container = nullptr;
};

}  // namespace platform
