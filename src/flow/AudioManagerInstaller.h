#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"
#include "platform/di/Installer.h"

#include <memory>
#include <string_view>

namespace platform {
class Container;
}  // namespace platform

namespace Implementations::Audio {

class AudioConfig;

// Installs the sound service and its authored sound table; it owns no
// signals. AudioManagerMonoInstaller installs the same bindings from a scene.
class AudioManagerInstaller final : public platform::Installer {
public:
    AudioManagerInstaller() = default;
    // An installer made in code, over a sound table the caller keeps alive
    // as long as the container.
    explicit AudioManagerInstaller(std::shared_ptr<AudioConfig> audioConfig);
    ~AudioManagerInstaller() override;

    static void Describe(platform::TypeSchema<AudioManagerInstaller>& schema) {
        schema.Field("_audioConfig", &AudioManagerInstaller::_audioConfig);
    }

    // Binds AudioManager as a single, then the sound table as a given
    // instance. Without an authored _audioConfig it logs a warning and binds
    // only the service, which then cannot be made until a table is bound.
    void InstallBindings() override;

    // The bindings both audio installers make, into `container`; a null
    // table is left out.
    static void Bind(platform::Container& container, AudioConfig* audioConfig);
    // The AudioConfig asset `audioConfig` names, through the ContentLibrary
    // bound in `container`; the library keeps it for its whole life. Null
    // with a warning naming `installer` when no GUID was authored; a wrong
    // asset throws the library's ContentError.
    static std::shared_ptr<AudioConfig> LoadAudioConfig(platform::Container& container,
                                                        const platform::AssetReference& audioConfig,
                                                        std::string_view installer);

private:
    platform::AssetReference _audioConfig;  // the GUID of the AudioConfig asset
    std::shared_ptr<AudioConfig> _givenConfig;
};

}  // namespace Implementations::Audio
