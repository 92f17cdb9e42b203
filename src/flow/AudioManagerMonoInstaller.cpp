/*
 * Runs the shared audio bindings from a scene component. Injection through Construct stores the
 * container and installs straight away, so calling InstallBindings separately is a second install.
 */
#include "flow/AudioManagerMonoInstaller.h"

#include "flow/AudioManagerInstaller.h"

#include "audio/AudioConfig.h"

#include "platform/di/Container.h"
#include "platform/di/InjectionError.h"

namespace Implementations::Audio {
// A copy installs nothing until it is injected itself.
AudioManagerMonoInstaller::AudioManagerMonoInstaller(const AudioManagerMonoInstaller& other)
    : platform::Component(other), _audioConfig(other._audioConfig) {}

AudioManagerMonoInstaller::~AudioManagerMonoInstaller() = default;

void AudioManagerMonoInstaller::Construct(platform::Container& container) {
    // Must be stored before installing, since InstallBindings throws without a container.
    _container = &container;
    InstallBindings();
}

void AudioManagerMonoInstaller::InstallBindings() {
    if (_container == nullptr) {
        throw platform::InjectionError(
            "AudioManagerMonoInstaller installed before it was injected; let its scene inject it");
    }
    // Kept in a member so that this component shares ownership of the table it binds by reference.
    _loadedConfig = AudioManagerInstaller::LoadAudioConfig(*_container, _audioConfig, "AudioManagerMonoInstaller");
    AudioManagerInstaller::Bind(*_container, _loadedConfig.get());
}

}  // namespace Implementations::Audio
