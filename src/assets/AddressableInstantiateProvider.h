#pragma once

#include "assets/AddressableInstantiateContract.h"
#include "assets/AssetsProvider.h"
#include "assets/ContractState.h"
#include "assets/InstancePool.h"

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform {
class AssetDelivery;
class GameObject;
}  // namespace platform

namespace Implementations::Assets {

// Serves AddressableInstantiateContract: instantiates the referenced template
// through the asset delivery under the contract's container. Instances of a
// poolable contract (T implements IAssetInstance) are pooled per asset GUID
// when they raise OnReleased and handed out again, oldest first, within the
// requesting call; other instances are held per contract until it is
// revoked. Each contract counts the instances it created and has not had
// released; a revoke gives back as many idle instances as that count and
// waits for the rest, destroying them as they come back (InstancePool).
//
// A pool hit re-parents and activates the instance inside the request, so its
// OnEnable hooks run before the request returns; an instance that gives
// itself back from there is pooled again (and still returned). OnReleased
// handlers run inside the instance's own code and never wait; the one that
// deactivates an instance runs its OnDisable hooks. A new instance is polled
// at once and then once per frame; its flow belongs to this provider and
// holds the contract's shared state, not the contract, so the holder may go
// meanwhile. A failed instantiate faults the request.
class AddressableInstantiateProvider final
    : public platform::Object,
      public Services::Assets::AssetsProvider<AddressableInstantiateContract<>> {
public:
    using ConstructorArguments = std::tuple<platform::AssetDelivery&>;
    explicit AddressableInstantiateProvider(platform::AssetDelivery& delivery);

    Services::Assets::ProvidedAssetTask ProvideAssetOfType(
        Services::Assets::IAssetsContract<>& assetsContract, const Services::Assets::AssetType& type,
        const Services::Assets::ProgressCallback& progressCallback) override;
    void ReleaseAsset(Services::Assets::IAssetsContract<>& assetsContract) override;

    // Tops the idle instances of the contract's template up to `count` (those
    // still being made by an earlier call count too), whatever the contract's
    // own type. Each new one is made under the contract's container (none: a
    // root of the persistent scene) and stays switched off and unwoken until
    // a request takes it, which wakes it as if it were new. They are charged
    // to no contract, so no revoke gives them up: they last as long as their
    // container's scene. A template whose root has no pooled component logs
    // an error and its instance is given back.
    void WarmAsset(Services::Assets::IAssetsContract<>& assetsContract, int count) override;

    // Idle instances of an asset GUID (tests, diagnostics).
    std::size_t IdleCount(const std::string& assetGuid) const { return _pool.IdleCount(assetGuid); }
    std::size_t IdleTotal() const { return _pool.IdleTotal(); }

    std::string DebugName() const override { return "addressable instantiate provider"; }

protected:
    void OnReleasedAssetInstanceHandler(Services::Assets::IAssetInstance& assetInstance);
    // The pooled way: an idle instance at once, else a new one.
    Services::Assets::ProvidedAssetTask GetAsset(AddressableInstantiateContract<>& contract,
                                                 const Services::Assets::AssetType& type,
                                                 const Services::Assets::ProgressCallback& progressCallback);
    // The direct way: always a new instance.
    Services::Assets::ProvidedAssetTask InstantiateAsset(AddressableInstantiateContract<>& contract,
                                                         const Services::Assets::AssetType& type,
                                                         const Services::Assets::ProgressCallback& progressCallback);

private:
    struct HeldObjects {
        std::shared_ptr<ContractState> state;
        std::vector<platform::Handle<platform::GameObject>> objects;
    };

    platform::TaskOf<Services::Assets::ProvidedAsset> Instantiate(
        std::shared_ptr<ContractState> state, std::string key, platform::Handle<platform::Transform> container,
        bool poolable, const Services::Assets::AssetType& type, Services::Assets::ProgressCallback progressCallback);
    platform::Task RunWarm(std::string key, platform::Handle<platform::Transform> container, bool hasContainer);
    void Subscribe(Services::Assets::IAssetInstance& instance);
    void Hold(const std::shared_ptr<ContractState>& state, platform::GameObject& object);
    void ReleaseHeld(AddressableInstantiateContract<>& contract);
    void GiveUp(platform::GameObject& object);

    platform::AssetDelivery& _delivery;
    InstancePool _pool;
    std::unordered_map<const ContractState*, HeldObjects> _assetsObjects;
    std::unordered_map<std::string, int> _warming;  // instances each Warm key still waits for
};

}  // namespace Implementations::Assets
