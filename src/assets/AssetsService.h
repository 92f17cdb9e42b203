#pragma once

#include "assets/ContractClass.h"
#include "assets/IAssetsProvider.h"
#include "assets/IAssetsService.h"

#include <tuple>
#include <utility>
#include <vector>

namespace platform {
class Container;
}  // namespace platform

namespace Services::Assets {

// The asset service: forwards each request and revoke to the provider that
// serves the contract's class. The provider table maps contract classes to
// providers in insertion order; it starts with each provider's own class, in
// the order the providers were bound, and learns every subclass on its first
// use: the first key (in order) that the contract's class derives from wins
// and the class is added under that key's provider. A class that matches no
// key is not added and is walked again at every use. The table only grows.
class AssetsService final : public IAssetsService {
public:
    // Made by the container, with every IAssetsProvider bound there (parents
    // first, each container's in binding order).
    using ConstructorArguments = std::tuple<platform::Container&>;
    explicit AssetsService(platform::Container& container);
    // Throws std::logic_error when two providers serve one contract class.
    explicit AssetsService(const std::vector<IAssetsProvider*>& assetsProviders);

    ProvidedAssetTask GetAssetOfType(IAssetsContract<>& assetsContract, const AssetType& type,
                                     const ProgressCallback& progressCallback) override;
    void RevokeAsset(IAssetsContract<>& assetsContract) override;
    void WarmAsset(IAssetsContract<>& assetsContract, int count) override;

    // The table's keys in insertion order.
    std::vector<const ContractClass*> ProviderKeys() const;

private:
    IAssetsProvider* GetAssetsProvider(const IAssetsContract<>& assetsContract);

    std::vector<std::pair<const ContractClass*, IAssetsProvider*>> _assetsProviders;
};

}  // namespace Services::Assets
