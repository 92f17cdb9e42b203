/*
 * Shares one load per asset GUID among the contracts that name it. A request joins the tracked
 * load, else is answered from its contract's cache, else starts a load. Requests that must wait
 * poll in AwaitLoad, and whether a tracked load is still running or already done, its outcome goes
 * through Finish. Finish caches the asset on the contract's state and lists that state as a
 * holder; ReleaseAsset shortens the list and, once it is empty, drops the entry and tells the
 * delivery.
 */
#include "assets/AddressableLoadProvider.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/tasks/Waits.h"

#include <algorithm>
#include <utility>

namespace Implementations::Assets {

using Services::Assets::AssetType;
using Services::Assets::IAssetsContract;
using Services::Assets::ProgressCallback;
using Services::Assets::ProvidedAsset;
using Services::Assets::ProvidedAssetTask;

AddressableLoadProvider::AddressableLoadProvider(platform::AssetDelivery& delivery) : _delivery(delivery) {}

// The requested type is not needed here: the answer carries the type that was loaded, and
// AssetTask::Convert turns a mismatch into null.
ProvidedAssetTask AddressableLoadProvider::ProvideAssetOfType(IAssetsContract<>& assetsContract,
                                                              const AssetType& /*type*/,
                                                              const ProgressCallback& progressCallback) {
    auto* contract = dynamic_cast<AddressableLoadContract<>*>(&assetsContract);
    if (contract == nullptr) {
        return ProvidedAsset{};
    }
    const std::string& key = contract->AssetReference().guid;
    const std::shared_ptr<ContractState>& state = contract->State();
    if (const auto found = _assetsOperationHandles.find(key); found != _assetsOperationHandles.end()) {
        // A copy of the pointer, because Finish erases the entry of a failed load and the
        // operation must outlive that.
        const std::shared_ptr<platform::AsyncOperation> operation = found->second.operation;
        const LoadType& loadType = *found->second.loadType;
        if (operation->IsDone()) {
            return Finish(state, key, operation, loadType);
        }
        return AwaitLoad(state, key, operation, loadType, progressCallback);
    }
    // Reached when no load is tracked for the key, for example after Finish cached an asset whose
    // entry was already gone. The table is asked first so that a contract with a cached asset
    // still becomes a holder of a tracked load.
    if (state->LoadedAsset() != nullptr) {
        return ProvidedAsset::FromLoaded(state->LoadedAsset(), state->LoadedType());
    }
    // The load is registered before anything waits, so every request that
    // comes meanwhile shares it.
    const LoadType& loadType = contract->GetLoadType();
    std::shared_ptr<platform::AsyncOperation> operation = loadType.Start(_delivery, key);
    _assetsOperationHandles.insert_or_assign(key, LoadEntry{operation, &loadType, {}});
    return AwaitLoad(state, key, std::move(operation), loadType, progressCallback);
}

// State, key, operation and callback are taken by value because the caller's references may be
// gone after the first suspension. loadType stays a reference, so it has to outlive the flow.
platform::TaskOf<ProvidedAsset> AddressableLoadProvider::AwaitLoad(std::shared_ptr<ContractState> state,
                                                                   std::string key,
                                                                   std::shared_ptr<platform::AsyncOperation> operation,
                                                                   const LoadType& loadType,
                                                                   ProgressCallback progressCallback) {
    while (!operation->IsDone()) {
        if (progressCallback) {
            progressCallback(operation->PercentComplete());
        }
        co_await platform::NextFrame();
    }
    co_return Finish(state, key, operation, loadType);
}

ProvidedAsset AddressableLoadProvider::Finish(const std::shared_ptr<ContractState>& state, const std::string& key,
                                              const std::shared_ptr<platform::AsyncOperation>& operation,
                                              const LoadType& loadType) {
    const auto found = _assetsOperationHandles.find(key);
    // The entry may be gone or another load's by now: the load failed and a
    // retry began, or its last holder gave it back in the frame it was done.
    const bool current = found != _assetsOperationHandles.end() && found->second.operation == operation;
    std::shared_ptr<void> asset;
    if (operation->Status() == platform::OperationStatus::Succeeded) {
        asset = loadType.Result(*operation);
    }
    // A success that yields no asset is handled like a failure. An entry that belongs to a newer
    // load is left in place.
    if (asset == nullptr) {
        if (current) {
            _assetsOperationHandles.erase(found);
        }
        return ProvidedAsset{};
    }
    state->SetLoadedAsset(asset, loadType.Type());
    if (!current) {
        return ProvidedAsset::FromLoaded(std::move(asset), loadType.Type());
    }
    std::vector<std::weak_ptr<ContractState>>& holders = found->second.holders;
    // Two requests of one contract can wait for the same load and both end here; the state is
    // listed once.
    const bool known = std::any_of(holders.begin(), holders.end(),
                                   [&](const std::weak_ptr<ContractState>& holder) { return holder.lock() == state; });
    if (!known) {
        holders.push_back(state);
    }
    return ProvidedAsset::FromLoaded(std::move(asset), loadType.Type());
}

void AddressableLoadProvider::ReleaseAsset(IAssetsContract<>& assetsContract) {
    auto* contract = dynamic_cast<AddressableLoadContract<>*>(&assetsContract);
    if (contract == nullptr) {
        return;
    }
    const std::shared_ptr<ContractState>& state = contract->State();
    if (state->LoadedAsset() == nullptr) {
        return;  // nothing cached yet: a load that is still running fills the cache when it is done
    }
    state->ClearLoadedAsset();
    const std::string& key = contract->AssetReference().guid;
    const auto found = _assetsOperationHandles.find(key);
    if (found == _assetsOperationHandles.end()) {
        return;
    }
    // With holders A and B, revoking A leaves B and returns below; revoking B empties the list and
    // gives the asset back. Expired states are dropped in the same pass, so they cannot hold the
    // entry open.
    std::erase_if(found->second.holders, [&](const std::weak_ptr<ContractState>& holder) {
        const std::shared_ptr<ContractState> live = holder.lock();
        return live == nullptr || live == state;
    });
    if (!found->second.holders.empty()) {
        return;
    }
    // The key refers to the contract's string, not the map's, so it is still valid after this
    // erase.
    _assetsOperationHandles.erase(found);
    _delivery.ReleaseAsset(key);
}

}  // namespace Implementations::Assets
