#include "game/ProgressionManagerInstaller.h"

#include "platform/di/InjectorRegistry.h"

namespace Implementations::Game {
namespace {

// The composition root holds installers through their base; registering here
// lets the container inject this one. This file holds the class's virtual table,
// so it is linked whenever the type is used at all.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<ProgressionManagerInstaller>();

}  // namespace

void ProgressionManagerInstaller::InstallBindings() {
    // ProgressionManager (a single) and the authored _progressionConfig (a given
    // instance) are bound here once the upgrade service exists.
    DeclareOwnSignals();
}

}  // namespace Implementations::Game
