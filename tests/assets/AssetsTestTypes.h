#pragma once

#include "assets/AddressableInstantiateContract.h"
#include "assets/AssetReleasedEvent.h"
#include "assets/AssetsTypes.h"
#include "assets/ContractRegistration.h"
#include "assets/IAssetInstance.h"

#include "platform/content/TypeRegistration.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

#include <string>

// Small registered types the asset tests author templates with.
namespace assets_testing {

// A poolable instance that gives itself back whenever it is told to, so tests
// can raise OnReleased as often as they like.
class TestEffect : public platform::Component, public Services::Assets::IAssetInstance {
public:
    static void Describe(platform::TypeSchema<TestEffect>&) {}

    const std::string& AssetGUID() const override { return _guid; }
    void SetAssetGUID(std::string guid) override { _guid = std::move(guid); }
    platform::GameObject& AssetObject() const override { return GetGameObject(); }
    Services::Assets::AssetReleasedEvent& OnReleased() override { return _onReleased; }

    void Release() { _onReleased.Raise(*this); }
    void OnEnable() override { ++enables; }

    int enables = 0;

private:
    std::string _guid;
    Services::Assets::AssetReleasedEvent _onReleased;
};

// A component that is not poolable.
class Marker : public platform::Component {
public:
    static void Describe(platform::TypeSchema<Marker>&) {}
};

// A non-poolable contract type whose templates carry a poolable subclass.
class EffectBase : public platform::Component {
public:
    static void Describe(platform::TypeSchema<EffectBase>&) {}
};

class DerivedEffect : public EffectBase, public Services::Assets::IAssetInstance {
public:
    using Super = EffectBase;
    static void Describe(platform::TypeSchema<DerivedEffect>&) {}

    const std::string& AssetGUID() const override { return _guid; }
    void SetAssetGUID(std::string guid) override { _guid = std::move(guid); }
    platform::GameObject& AssetObject() const override { return GetGameObject(); }
    Services::Assets::AssetReleasedEvent& OnReleased() override { return _onReleased; }

private:
    std::string _guid;
    Services::Assets::AssetReleasedEvent _onReleased;
};

// A component that holds an authored contract, as the game's weapons do.
class EffectHolder : public platform::Component {
public:
    static void Describe(platform::TypeSchema<EffectHolder>& schema) { schema.Field("_effect", &EffectHolder::_effect); }
    Implementations::Assets::AddressableInstantiateContract<TestEffect> _effect;
};

inline void RegisterAssetsTestTypes() {
    using Implementations::Assets::RegisterInstantiateContracts;
    RegisterAssetsTypes();
    platform::RegisterComponentType<TestEffect>("TestEffect");
    platform::RegisterComponentType<Marker>("Marker");
    platform::RegisterComponentType<EffectBase>("EffectBase");
    platform::RegisterComponentType<DerivedEffect>("DerivedEffect");
    platform::RegisterComponentType<EffectHolder>("EffectHolder");
    RegisterInstantiateContracts<TestEffect>("TestEffect");
    RegisterInstantiateContracts<Marker>("Marker");
    RegisterInstantiateContracts<EffectBase>("EffectBase");
    platform::ComponentTypes::Register<platform::ParticleSystem>();
}

}  // namespace assets_testing
