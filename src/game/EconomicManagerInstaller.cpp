#include "game/EconomicManagerInstaller.h"

#include "progression/EconomicManager.h"

#include "platform/di/InjectorRegistry.h"

namespace Implementations::Game {
namespace {

// The composition root holds installers through their base; registering here
// lets the container inject this one. This file holds the class's virtual table,
// so it is linked whenever the type is used at all.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<EconomicManagerInstaller>();

}  // namespace

void EconomicManagerInstaller::InstallBindings() {
    GetContainer().BindSingle<Implementations::Progression::EconomicManager>();
    DeclareOwnSignals();
}

}  // namespace Implementations::Game
