#include "game/AssetsServiceInstaller.h"

#include "platform/di/InjectorRegistry.h"

namespace Implementations::Assets {
namespace {

// The composition root holds installers through their base; registering here
// lets the container inject this one. This file holds the class's virtual table,
// so it is linked whenever the type is used at all.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<AssetsServiceInstaller>();

}  // namespace

void AssetsServiceInstaller::InstallBindings() {
    // AssetsService, AddressableLoadProvider, AddressableInstantiateProvider and
    // ObjectInstantiateProvider are bound here, each a single and in that order, once
    // the asset service exists.
}

}  // namespace Implementations::Assets
