#pragma once

#include "platform/core/Component.h"

namespace platform {
class Container;
}  // namespace platform

namespace Implementations::Audio {

// The sound service's installer as a scene component, for scenes that install
// it themselves instead of listing AudioManagerInstaller in the composition root.
class AudioManagerMonoInstaller final : public platform::Component {
public:
    AudioManagerMonoInstaller() = default;
    ~AudioManagerMonoInstaller() override;

    // Installs at once into the container that injects it, with the same
    // bindings as AudioManagerInstaller; injecting it twice binds twice.
    void Construct(platform::Container& container);

    void InstallBindings();

private:
    platform::Container* _container = nullptr;
};

}  // namespace Implementations::Audio
