#pragma once

#include "assets/AssetsProvider.h"
#include "assets/ContractState.h"
#include "assets/InstancePool.h"
#include "assets/ObjectInstantiateContract.h"

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class GameObject;
}  // namespace platform

namespace Implementations::Assets {

// Serves ObjectInstantiateContract: the instantiate provider's pooling over
// clones of a template the contract holds directly. Clones are made at once
// under the contract's container (the template's local placement kept), so
// every request completes in the caller's call. The pool key is the
// template's object id as decimal text; clones are given up by destroying
// them, and a revoke of a contract that is not poolable destroys what it
// holds without a word.
class ObjectInstantiateProvider final : public platform::Object,
                                        public Services::Assets::AssetsProvider<ObjectInstantiateContract<>> {
public:
    ObjectInstantiateProvider();

    Services::Assets::ProvidedAssetTask ProvideAssetOfType(
        Services::Assets::IAssetsContract<>& assetsContract, const Services::Assets::AssetType& type,
        const Services::Assets::ProgressCallback& progressCallback) override;
    void ReleaseAsset(Services::Assets::IAssetsContract<>& assetsContract) override;

    // Idle clones of a template, by its key (tests, diagnostics).
    std::size_t IdleCount(const std::string& key) const { return _pool.IdleCount(key); }
    std::size_t IdleTotal() const { return _pool.IdleTotal(); }
    // The pool key of a template object.
    static std::string KeyOf(const platform::Object& assetObject);

    std::string DebugName() const override { return "object instantiate provider"; }

protected:
    void OnReleasedAssetInstanceHandler(Services::Assets::IAssetInstance& assetInstance);
    Services::Assets::ProvidedAssetTask GetAsset(ObjectInstantiateContract<>& contract,
                                                 const Services::Assets::AssetType& type);
    Services::Assets::ProvidedAssetTask InstantiateAsset(ObjectInstantiateContract<>& contract,
                                                         const Services::Assets::AssetType& type);

private:
    struct HeldObjects {
        std::shared_ptr<ContractState> state;
        std::vector<platform::Handle<platform::Object>> objects;
    };

    static platform::GameObject& TemplateObject(ObjectInstantiateContract<>& contract);
    void Subscribe(Services::Assets::IAssetInstance& instance);

    InstancePool _pool;
    std::unordered_map<const ContractState*, HeldObjects> _assetsObjects;
};

}  // namespace Implementations::Assets
