#include "game/AssetsManagerInstaller.h"

#include "assets/AssetsManager.h"

#include "platform/di/InjectorRegistry.h"

namespace Implementations::Assets {
namespace {

// The composition root holds installers through their base; registering here
// lets the container inject this one. This file holds the class's virtual table,
// so it is linked whenever the type is used at all.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<AssetsManagerInstaller>();

}  // namespace

void AssetsManagerInstaller::InstallBindings() { GetContainer().BindSingle<AssetsManager>(); }

}  // namespace Implementations::Assets
