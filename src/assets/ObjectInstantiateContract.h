#pragma once

#include "assets/ContractClass.h"
#include "assets/ContractState.h"
#include "assets/IAssetInstance.h"
#include "assets/IAssetsContract.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"

#include <memory>
#include <type_traits>

namespace Implementations::Assets {

template <class T = void>
class ObjectInstantiateContract;

// A contract to clone a template object it holds directly, under a container.
// `ObjectInstantiateContract<>` is the untyped class the clone provider
// serves; `ObjectInstantiateContract<T>` is what holders author. Like the
// addressable contracts it keeps its count in a shared ContractState; a copy
// is a new contract with fresh state.
template <>
class ObjectInstantiateContract<void> : public virtual Services::Assets::IAssetsContract<> {
public:
    static const Services::Assets::ContractClass& Class() {
        static const Services::Assets::ContractClass contractClass("ObjectInstantiateContract", nullptr);
        return contractClass;
    }

    // The parent of new clones; null when unset or gone.
    platform::Transform* AssetContainer() const { return _assetContainer.get(); }
    // The clones created through this contract and not yet released.
    int ObjectsCount() const { return _state->Count(); }
    // Stores 0 for a negative value.
    void SetObjectsCount(int value) { _state->SetCount(value); }
    // The template; null when unset or gone.
    virtual platform::Object* AssetObject() const = 0;
    // Whether clones are pooled: true exactly when T implements IAssetInstance.
    virtual bool IsPoolable() const = 0;

    const std::shared_ptr<ContractState>& State() const { return _state; }

    static void Describe(platform::TypeSchema<ObjectInstantiateContract>& schema) {
        schema.Field("_assetContainer", &ObjectInstantiateContract::_assetContainer);
    }

protected:
    ObjectInstantiateContract() = default;
    explicit ObjectInstantiateContract(platform::Handle<platform::Transform> assetContainer)
        : _assetContainer(assetContainer) {}
    ObjectInstantiateContract(const ObjectInstantiateContract& other)
        : Services::Assets::IAssetsContract<>(other), _assetContainer(other._assetContainer) {}
    ObjectInstantiateContract& operator=(const ObjectInstantiateContract& other) {
        _assetContainer = other._assetContainer;
        return *this;
    }

private:
    platform::Handle<platform::Transform> _assetContainer;
    std::shared_ptr<ContractState> _state = std::make_shared<ContractState>();
};

// Clones a template of type T: a component (its object is cloned and the
// clone's T returned) or a GameObject.
template <class T>
class ObjectInstantiateContract : public ObjectInstantiateContract<>, public Services::Assets::IAssetsContract<T> {
public:
    using Super = ObjectInstantiateContract<>;
    static constexpr bool Poolable = std::is_base_of_v<Services::Assets::IAssetInstance, T>;

    ObjectInstantiateContract() = default;
    // A contract made in code rather than authored.
    explicit ObjectInstantiateContract(platform::Handle<T> assetObject,
                                       platform::Handle<platform::Transform> assetContainer = {})
        : Super(assetContainer), _assetObject(assetObject) {}

    static const Services::Assets::ContractClass& Class() {
        static const Services::Assets::ContractClass contractClass(platform::TypeName<ObjectInstantiateContract>(),
                                                                   &Super::Class());
        return contractClass;
    }
    const Services::Assets::ContractClass& GetContractClass() const override { return Class(); }

    platform::Object* AssetObject() const override { return _assetObject.get(); }
    bool IsPoolable() const override { return Poolable; }

    static void Describe(platform::TypeSchema<ObjectInstantiateContract>& schema) {
        schema.Field("_assetObject", &ObjectInstantiateContract::_assetObject);
    }

private:
    platform::Handle<T> _assetObject;
};

}  // namespace Implementations::Assets
