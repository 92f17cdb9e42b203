#include "game/AudioManagerMonoInstaller.h"

#include "game/AudioManagerInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InjectionError.h"
#include "platform/di/InjectorRegistry.h"

namespace Implementations::Audio {
namespace {

// Scene components are injected through their base; this file holds the class's
// virtual table, so it is linked whenever the type is used at all.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<AudioManagerMonoInstaller>();

}  // namespace

AudioManagerMonoInstaller::~AudioManagerMonoInstaller() = default;

void AudioManagerMonoInstaller::Construct(platform::Container& container) {
    _container = &container;
    InstallBindings();
}

void AudioManagerMonoInstaller::InstallBindings() {
    if (_container == nullptr) {
        throw platform::InjectionError(
            "AudioManagerMonoInstaller installed before it was injected; let its scene inject it");
    }
    AudioManagerInstaller::Bind(*_container);
}

}  // namespace Implementations::Audio
