#pragma once

#include "assets/AssetTask.h"
#include "assets/AssetType.h"
#include "assets/IAssetsContract.h"
#include "assets/IAssetsProvider.h"
#include "assets/ProvidedAsset.h"

namespace Services::Assets {

// Obtains run-time assets by their contracts and gives them back.
class IAssetsService {
public:
    virtual ~IAssetsService() = default;

    // The asset `assetsContract` describes, as T; none at once when no
    // provider serves the contract's class (AssetTask.h says the rest).
    template <class T>
    AssetTask<T> GetAsset(IAssetsContract<>& assetsContract, const ProgressCallback& progressCallback = {}) {
        return AssetTask<T>(GetAssetOfType(assetsContract, AssetType::Of<T>(), progressCallback));
    }

    // GetAsset with T erased; what services implement.
    virtual ProvidedAssetTask GetAssetOfType(IAssetsContract<>& assetsContract, const AssetType& type,
                                             const ProgressCallback& progressCallback) = 0;
    // Gives back everything obtained through `assetsContract`; nothing when no
    // provider serves its class.
    virtual void RevokeAsset(IAssetsContract<>& assetsContract) = 0;
    // Has the provider of `assetsContract` make ready, ahead of need, up to
    // `count` of what the contract asks for (IAssetsProvider::WarmAsset);
    // nothing when no provider serves its class, or for a service that makes
    // nothing ahead.
    virtual void WarmAsset(IAssetsContract<>& /*assetsContract*/, int /*count*/) {}

protected:
    IAssetsService() = default;
};

}  // namespace Services::Assets
