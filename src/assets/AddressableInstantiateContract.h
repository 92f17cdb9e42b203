#pragma once

#include "assets/AddressableContract.h"
#include "assets/ContractClass.h"
#include "assets/IAssetInstance.h"
#include "assets/IAssetsContract.h"

#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"

#include <type_traits>
#include <utility>

namespace Implementations::Assets {

template <class T = void>
class AddressableInstantiateContract;

// A contract to instantiate a referenced template under a container.
// `AddressableInstantiateContract<>` is the untyped class the instantiate
// provider serves; `AddressableInstantiateContract<T>` is what holders author.
template <>
class AddressableInstantiateContract<void> : public AddressableContract {
public:
    using Super = AddressableContract;

    static const Services::Assets::ContractClass& Class() {
        static const Services::Assets::ContractClass contractClass("AddressableInstantiateContract",
                                                                   &AddressableContract::Class());
        return contractClass;
    }

    // The parent of new instances; null when unset or gone.
    platform::Transform* AssetContainer() const { return _assetContainer.get(); }
    // Whether instances are pooled: true exactly when T implements IAssetInstance.
    virtual bool IsPoolable() const = 0;

    static void Describe(platform::TypeSchema<AddressableInstantiateContract>& schema) {
        schema.Field("_assetContainer", &AddressableInstantiateContract::_assetContainer);
    }

protected:
    AddressableInstantiateContract() = default;
    explicit AddressableInstantiateContract(platform::Handle<platform::Transform> assetContainer)
        : _assetContainer(assetContainer) {}

private:
    platform::Handle<platform::Transform> _assetContainer;
};

// Instantiates a template whose root carries component T (or, for T =
// GameObject, the root itself).
template <class T>
class AddressableInstantiateContract : public AddressableInstantiateContract<>,
                                       public Services::Assets::IAssetsContract<T> {
public:
    using Super = AddressableInstantiateContract<>;
    static constexpr bool Poolable = std::is_base_of_v<Services::Assets::IAssetInstance, T>;

    AddressableInstantiateContract() = default;
    // A contract made in code rather than authored.
    explicit AddressableInstantiateContract(platform::AssetReference assetReference,
                                            platform::Handle<platform::Transform> assetContainer = {})
        : Super(assetContainer), _assetReference(std::move(assetReference)) {}

    static const Services::Assets::ContractClass& Class() {
        static const Services::Assets::ContractClass contractClass(
            platform::TypeName<AddressableInstantiateContract>(), &Super::Class());
        return contractClass;
    }
    const Services::Assets::ContractClass& GetContractClass() const override { return Class(); }

    const platform::AssetReference& AssetReference() const override { return _assetReference; }
    bool IsPoolable() const override { return Poolable; }

    static void Describe(platform::TypeSchema<AddressableInstantiateContract>& schema) {
        schema.Field("_assetReference", &AddressableInstantiateContract::_assetReference);
    }

private:
    platform::AssetReference _assetReference;
};

}  // namespace Implementations::Assets
