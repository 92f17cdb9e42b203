#include "game/AssetsServiceInstaller.h"

#include "assets/AddressableInstantiateProvider.h"
#include "assets/AddressableLoadProvider.h"
#include "assets/AssetsService.h"
#include "assets/IAssetsProvider.h"
#include "assets/IAssetsService.h"
#include "assets/ObjectInstantiateProvider.h"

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
    using Services::Assets::IAssetsProvider;
    platform::Container& container = GetContainer();
    // The service's provider table takes the providers in this order: load,
    // instantiate, clone. Making the service makes all three; the two
    // addressable providers need the platform's AssetDelivery bound above.
    container.BindSingle<Services::Assets::AssetsService, Services::Assets::IAssetsService>();
    container.BindSingle<AddressableLoadProvider, IAssetsProvider>();
    container.BindSingle<AddressableInstantiateProvider, IAssetsProvider>();
    container.BindSingle<ObjectInstantiateProvider, IAssetsProvider>();
}

}  // namespace Implementations::Assets
