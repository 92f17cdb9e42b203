#include "flow/AssetsServiceInstaller.h"

#include "assets/AddressableInstantiateProvider.h"
#include "assets/AddressableLoadProvider.h"
#include "assets/AssetsService.h"
#include "assets/IAssetsProvider.h"
#include "assets/IAssetsService.h"
#include "assets/ObjectInstantiateProvider.h"


namespace Implementations::Assets {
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
