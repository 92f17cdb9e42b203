#pragma once

#include "assets/AssetTask.h"
#include "assets/IAssetsContract.h"
#include "assets/IAssetsService.h"

namespace Implementations::Assets {

// The facade game classes are given to obtain run-time assets by contract and
// give them back, as a rule when they are disabled.
class AssetsManager {
public:
    void Construct(Services::Assets::IAssetsService& assetsService);

    // The asset the contract describes, as T (Services::Assets::AssetTask
    // says what the result is and when it completes). A pooled instance
    // belongs to the caller until it raises OnReleased.
    template <class T>
    Services::Assets::AssetTask<T> GetAsset(Services::Assets::IAssetsContract<>& assetsContract) {
        return Service().GetAsset<T>(assetsContract);
    }

    // Gives back everything obtained through the contract; it can be used again afterwards.
    void RevokeAsset(Services::Assets::IAssetsContract<>& assetsContract);
    // Has up to `count` of what the contract asks for made ready before it is
    // asked (pooled instances: AddressableInstantiateProvider::WarmAsset).
    void WarmAsset(Services::Assets::IAssetsContract<>& assetsContract, int count);

private:
    Services::Assets::IAssetsService& Service() const;

    Services::Assets::IAssetsService* _assetsService = nullptr;
};

}  // namespace Implementations::Assets
