#pragma once

#include "assets/AssetTask.h"
#include "assets/AssetType.h"
#include "assets/ContractClass.h"
#include "assets/IAssetsContract.h"
#include "assets/ProvidedAsset.h"

#include <functional>

namespace Services::Assets {

// Told the asset delivery's download progress (0 to 1) while a request waits.
using ProgressCallback = std::function<void(float)>;

// Obtains and gives back the assets of one contract class for the asset
// service.
class IAssetsProvider {
public:
    virtual ~IAssetsProvider() = default;

    // The contract class this provider serves; subclasses of it reach it too.
    virtual const ContractClass& AssetsContractType() const = 0;

    // The asset `assetsContract` describes, as T (AssetTask.h says what a
    // result is and when it completes).
    template <class T>
    AssetTask<T> ProvideAsset(IAssetsContract<>& assetsContract, const ProgressCallback& progressCallback = {}) {
        return AssetTask<T>(ProvideAssetOfType(assetsContract, AssetType::Of<T>(), progressCallback));
    }

    // ProvideAsset with T erased; what providers implement.
    virtual ProvidedAssetTask ProvideAssetOfType(IAssetsContract<>& assetsContract, const AssetType& type,
                                                 const ProgressCallback& progressCallback) = 0;
    // Gives back what was obtained through `assetsContract`.
    virtual void ReleaseAsset(IAssetsContract<>& assetsContract) = 0;
    // Makes ready ahead of need what `assetsContract` will ask for, up to
    // `count` at once; nothing for a provider that has nothing to make ahead.
    virtual void WarmAsset(IAssetsContract<>& /*assetsContract*/, int /*count*/) {}

protected:
    IAssetsProvider() = default;
};

}  // namespace Services::Assets
