#pragma once

#include "assets/AddressableLoadContract.h"
#include "assets/AssetsProvider.h"
#include "assets/ContractState.h"

#include "platform/assets/AsyncOperation.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {
class AssetDelivery;
}  // namespace platform

namespace Implementations::Assets {

// Serves AddressableLoadContract: loads the referenced asset once per asset
// GUID, however many contracts and requests name it, and hands out the asset
// itself. Requests that come while the load runs wait for that same load;
// each contract caches the asset when its request completes. The contracts
// whose caches hold the asset are its holders: a revoke empties its own
// contract's cache, and the last holder's revoke gives the asset back to the
// delivery, so the next request loads it anew. Callers that keep the shared
// pointer (a sound source playing a clip) keep the asset alive after that. A
// holder that was unloaded without revoking stops counting. A failed load is
// forgotten at once: its requests complete with none and the next request
// tries again.
//
// Waiting requests poll once per frame in flows that belong to this provider
// and hold the contract's shared state, never the contract.
class AddressableLoadProvider final : public platform::Object,
                                      public Services::Assets::AssetsProvider<AddressableLoadContract<>> {
public:
    using ConstructorArguments = std::tuple<platform::AssetDelivery&>;
    explicit AddressableLoadProvider(platform::AssetDelivery& delivery);

    Services::Assets::ProvidedAssetTask ProvideAssetOfType(
        Services::Assets::IAssetsContract<>& assetsContract, const Services::Assets::AssetType& type,
        const Services::Assets::ProgressCallback& progressCallback) override;
    void ReleaseAsset(Services::Assets::IAssetsContract<>& assetsContract) override;

    // Whether a load of the GUID is running or done and not given back (tests, diagnostics).
    bool IsTracked(const std::string& assetGuid) const { return _assetsOperationHandles.count(assetGuid) != 0; }

    std::string DebugName() const override { return "addressable load provider"; }

private:
    struct LoadEntry {
        std::shared_ptr<platform::AsyncOperation> operation;
        const LoadType* loadType;
        std::vector<std::weak_ptr<ContractState>> holders;
    };

    platform::TaskOf<Services::Assets::ProvidedAsset> AwaitLoad(std::shared_ptr<ContractState> state, std::string key,
                                                                std::shared_ptr<platform::AsyncOperation> operation,
                                                                const LoadType& loadType,
                                                                Services::Assets::ProgressCallback progressCallback);
    // Caches a done operation's asset on `state` and counts it as a holder;
    // forgets a failed load. None when the load failed.
    Services::Assets::ProvidedAsset Finish(const std::shared_ptr<ContractState>& state, const std::string& key,
                                           const std::shared_ptr<platform::AsyncOperation>& operation,
                                           const LoadType& loadType);

    platform::AssetDelivery& _delivery;
    std::unordered_map<std::string, LoadEntry> _assetsOperationHandles;
};

}  // namespace Implementations::Assets
