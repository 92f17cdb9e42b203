#pragma once

#include "platform/di/Installer.h"

namespace platform {
class Container;
}  // namespace platform

namespace Implementations::Audio {

// Installs the sound service; it owns no signals. AudioManagerMonoInstaller
// installs the same bindings from a scene.
class AudioManagerInstaller final : public platform::Installer {
public:
    void InstallBindings() override;

    // The bindings both audio installers make, into `container`.
    static void Bind(platform::Container& container);
};

}  // namespace Implementations::Audio
