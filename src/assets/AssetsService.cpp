/*
 * Routes each request, revoke and warm-up to the provider registered for the contract's class. The
 * table pairs class descriptors with providers; it is filled at construction and grows as
 * GetAssetsProvider resolves subclasses. A contract that no provider serves gets an empty answer,
 * and revoking or warming it does nothing.
 */
#include "assets/AssetsService.h"

#include "platform/di/Container.h"

#include <stdexcept>
#include <string>

namespace Services::Assets {

AssetsService::AssetsService(platform::Container& container)
    : AssetsService(container.ResolveAll<IAssetsProvider>()) {}

// The provider pointers are stored without ownership, so the providers must outlive this service.
AssetsService::AssetsService(const std::vector<IAssetsProvider*>& assetsProviders) {
    for (IAssetsProvider* provider : assetsProviders) {
        const ContractClass& key = provider->AssetsContractType();
        for (const auto& [known, knownProvider] : _assetsProviders) {
            // Classes are compared by address, which works because each descriptor is a single
            // static object returned by Class().
            if (known == &key) {
                throw std::logic_error("two asset providers serve " + std::string(key.Name()) +
                                       "; bind one provider per contract class");
            }
        }
        _assetsProviders.emplace_back(&key, provider);
    }
}

ProvidedAssetTask AssetsService::GetAssetOfType(IAssetsContract<>& assetsContract, const AssetType& type,
                                                const ProgressCallback& progressCallback) {
    IAssetsProvider* provider = GetAssetsProvider(assetsContract);
    if (provider == nullptr) {
        return ProvidedAsset{};
    }
    return provider->ProvideAssetOfType(assetsContract, type, progressCallback);
}

void AssetsService::RevokeAsset(IAssetsContract<>& assetsContract) {
    if (IAssetsProvider* provider = GetAssetsProvider(assetsContract)) {
        provider->ReleaseAsset(assetsContract);
    }
}

void AssetsService::WarmAsset(IAssetsContract<>& assetsContract, int count) {
    if (IAssetsProvider* provider = GetAssetsProvider(assetsContract)) {
        provider->WarmAsset(assetsContract, count);
    }
}

// Besides the registered classes, this lists the subclasses learned by lookups so far.
std::vector<const ContractClass*> AssetsService::ProviderKeys() const {
    std::vector<const ContractClass*> keys;
    keys.reserve(_assetsProviders.size());
    for (const auto& entry : _assetsProviders) {
        keys.push_back(entry.first);
    }
    return keys;
}

IAssetsProvider* AssetsService::GetAssetsProvider(const IAssetsContract<>& assetsContract) {
    const ContractClass& contractClass = assetsContract.GetContractClass();
    // The table is a handful of entries, so a walk beats hashing; exact
    // classes are looked for first so a learned class never walks the bases.
    for (const auto& [key, provider] : _assetsProviders) {
        if (key == &contractClass) {
            return provider;
        }
    }
    // The first request for an AddressableLoadContract<T> matches its base here and is appended
    // under its own class, so the next one is found by the exact walk. If several entries are
    // bases of the class, the earliest wins. A miss is not remembered and walks the table again
    // next time.
    for (std::size_t i = 0; i < _assetsProviders.size(); ++i) {
        if (contractClass.DerivesFrom(*_assetsProviders[i].first)) {
            IAssetsProvider* const provider = _assetsProviders[i].second;  // before the table grows
            _assetsProviders.emplace_back(&contractClass, provider);
            return provider;
        }
    }
    return nullptr;
}

}  // namespace Services::Assets
