#pragma once

#include "assets/AddressableContract.h"
#include "assets/ContractClass.h"
#include "assets/IAssetsContract.h"
#include "assets/LoadType.h"

#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/TypeName.h"

#include <memory>
#include <typeinfo>
#include <utility>

namespace Implementations::Assets {

template <class T = void>
class AddressableLoadContract;

// A contract to load a referenced asset and cache it. `AddressableLoadContract<>`
// is the untyped class the load provider serves; `AddressableLoadContract<T>`
// is what holders author.
template <>
class AddressableLoadContract<void> : public AddressableContract {
public:
    using Super = AddressableContract;

    static const Services::Assets::ContractClass& Class() {
        static const Services::Assets::ContractClass contractClass("AddressableLoadContract",
                                                                   &AddressableContract::Class());
        return contractClass;
    }

    // The loaded asset, cached: null until a request through this contract
    // completes, and again after a revoke.
    const std::shared_ptr<void>& AssetObject() const { return State()->LoadedAsset(); }
    // How the contract's asset type is loaded.
    const LoadType& GetLoadType() const { return *_loadType; }

protected:
    explicit AddressableLoadContract(const LoadType& loadType) : _loadType(&loadType) {}

private:
    const LoadType* _loadType;
};

// Loads an asset of type T (a loaded asset type: sound clip, configuration asset).
template <class T>
class AddressableLoadContract : public AddressableLoadContract<>, public Services::Assets::IAssetsContract<T> {
public:
    using Super = AddressableLoadContract<>;

    AddressableLoadContract() : Super(LoadType::Of<T>()) {}
    // A contract made in code rather than authored.
    explicit AddressableLoadContract(platform::AssetReference assetReference)
        : Super(LoadType::Of<T>()), _assetReference(std::move(assetReference)) {}

    static const Services::Assets::ContractClass& Class() {
        static const Services::Assets::ContractClass contractClass(platform::TypeName<AddressableLoadContract>(),
                                                                   &Super::Class());
        return contractClass;
    }
    const Services::Assets::ContractClass& GetContractClass() const override { return Class(); }

    const platform::AssetReference& AssetReference() const override { return _assetReference; }

    // The cached asset as T; null when nothing (or another type) is cached.
    std::shared_ptr<T> Asset() const {
        return State()->LoadedType() == typeid(T) ? std::static_pointer_cast<T>(AssetObject()) : nullptr;
    }

    static void Describe(platform::TypeSchema<AddressableLoadContract>& schema) {
        schema.Field("_assetReference", &AddressableLoadContract::_assetReference);
    }

private:
    platform::AssetReference _assetReference;
};

}  // namespace Implementations::Assets
