/*
 * Forwards asset requests to the service handed over in Construct, which has to run first.
 */
#include "assets/AssetsManager.h"

#include <stdexcept>

namespace Implementations::Assets {

void AssetsManager::Construct(Services::Assets::IAssetsService& assetsService) { _assetsService = &assetsService; }

void AssetsManager::RevokeAsset(Services::Assets::IAssetsContract<>& assetsContract) {
    Service().RevokeAsset(assetsContract);
}

void AssetsManager::WarmAsset(Services::Assets::IAssetsContract<>& assetsContract, int count) {
    Service().WarmAsset(assetsContract, count);
}

// The GetAsset template comes through here too, so use before Construct throws a logic_error
// instead of dereferencing null.
Services::Assets::IAssetsService& AssetsManager::Service() const {
    if (_assetsService == nullptr) {
        throw std::logic_error("AssetsManager was used before it was injected; resolve it from the container");
    }
    return *_assetsService;
}

}  // namespace Implementations::Assets
