#include "game/AudioManagerInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InjectorRegistry.h"

namespace Implementations::Audio {
namespace {

// The composition root holds installers through their base; registering here
// lets the container inject this one. This file holds the class's virtual table,
// so it is linked whenever the type is used at all.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<AudioManagerInstaller>();

}  // namespace

void AudioManagerInstaller::InstallBindings() {
    Bind(GetContainer());
}

void AudioManagerInstaller::Bind(platform::Container& /*container*/) {
    // AudioManager (a single) and the authored _audioConfig sound table (a given
    // instance) are bound here once the sound service exists.
}

}  // namespace Implementations::Audio
