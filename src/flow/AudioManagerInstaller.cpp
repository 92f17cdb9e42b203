/*
 * Binds the sound service together with the sound table it needs. The table is either given in
 * code or loaded from the authored asset reference, and the static Bind and LoadAudioConfig do the
 * work without touching an installer's members, so another installer can share them.
 */
#include "flow/AudioManagerInstaller.h"

#include "assets/AssetsManager.h"
#include "audio/AudioConfig.h"
#include "audio/AudioManager.h"

#include "platform/content/ContentLibrary.h"
#include "platform/di/Container.h"
#include "platform/core/Log.h"

#include <utility>

namespace Implementations::Audio {
AudioManagerInstaller::AudioManagerInstaller(std::shared_ptr<AudioConfig> audioConfig)
    : _givenConfig(std::move(audioConfig)) {}

AudioManagerInstaller::~AudioManagerInstaller() = default;

void AudioManagerInstaller::InstallBindings() {
    platform::Container& container = GetContainer();
    // A table given in code wins over the authored reference. A loaded one is kept in the same
    // member, so a repeated install does not load it again.
    if (_givenConfig == nullptr) {
        _givenConfig = LoadAudioConfig(container, _audioConfig, "AudioManagerInstaller");
    }
    Bind(container, _givenConfig.get());
}

void AudioManagerInstaller::Bind(platform::Container& container, AudioConfig* audioConfig) {
    container.BindSingle<AudioManager>();
    if (audioConfig != nullptr) {
        container.BindInstance<AudioConfig>(*audioConfig);
    }
}

std::shared_ptr<AudioConfig> AudioManagerInstaller::LoadAudioConfig(platform::Container& container,
                                                                    const platform::AssetReference& audioConfig,
                                                                    std::string_view installer) {
    // Returns before the ContentLibrary is resolved, so only an authored GUID requires the library
    // to be bound already.
    if (audioConfig.Empty()) {
        platform::LogWarning("{} has no _audioConfig: AudioManager cannot be made until an AudioConfig is "
                             "bound; author the GUID of the AudioConfig asset",
                             installer);
        return nullptr;
    }
    return container.Resolve<platform::ContentLibrary>().LoadConfig<AudioConfig>(audioConfig.guid);
}

}  // namespace Implementations::Audio
