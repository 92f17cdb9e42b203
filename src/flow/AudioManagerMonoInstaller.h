#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <memory>

namespace platform {
class Container;
}  // namespace platform

namespace Implementations::Audio {

class AudioConfig;

// The sound service's installer as a scene component, for scenes that install
// it themselves instead of listing AudioManagerInstaller in the composition root.
class AudioManagerMonoInstaller final : public platform::Component {
public:
    AudioManagerMonoInstaller() = default;
    AudioManagerMonoInstaller(const AudioManagerMonoInstaller& other);
    ~AudioManagerMonoInstaller() override;

    static void Describe(platform::TypeSchema<AudioManagerMonoInstaller>& schema) {
        schema.Field("_audioConfig", &AudioManagerMonoInstaller::_audioConfig);
    }

    // Installs at once into the container that injects it, with the same
    // bindings as AudioManagerInstaller; injecting it twice binds twice.
    void Construct(platform::Container& container);

    void InstallBindings();

private:
    platform::AssetReference _audioConfig;  // the GUID of the AudioConfig asset
    platform::Container* _container = nullptr;
    std::shared_ptr<AudioConfig> _loadedConfig;
};

}  // namespace Implementations::Audio
