/*
 * Clones template objects for contracts and keeps track of the clones until they are given back.
 * Poolable contracts first try an idle clone from the pool, and their instances come back through
 * the release event. Other clones are listed under the contract's state until ReleaseAsset
 * destroys them. Both routes make new clones in InstantiateAsset, which charges each one to the
 * contract's count.
 */
#include "assets/ObjectInstantiateProvider.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <cstdint>
#include <exception>
#include <stdexcept>

namespace Implementations::Assets {

using Services::Assets::AssetType;
using Services::Assets::IAssetInstance;
using Services::Assets::IAssetsContract;
using Services::Assets::ProgressCallback;
using Services::Assets::ProvidedAsset;
using Services::Assets::ProvidedAssetTask;

namespace {

// A component's object, or the object itself.
platform::GameObject* ObjectOf(platform::Object* object) {
    // A null object fails both casts and comes out as null, so callers may pass a dead handle's
    // pointer straight in.
    if (auto* gameObject = dynamic_cast<platform::GameObject*>(object)) {
        return gameObject;
    }
    if (auto* component = dynamic_cast<platform::Component*>(object)) {
        return &component->GetGameObject();
    }
    return nullptr;
}

}  // namespace

// The pool unsubscribes with the id given here, so it must be the same pointer that Subscribe
// registers under.
ObjectInstantiateProvider::ObjectInstantiateProvider()
    : _pool(this, [](platform::GameObject& object) { platform::GameObject::Destroy(object); }) {}

// The key is the template's own identity, so contracts that name the same template share idle
// clones.
std::string ObjectInstantiateProvider::KeyOf(const platform::Object& assetObject) {
    return std::to_string(assetObject.Id().Packed());
}

ProvidedAssetTask ObjectInstantiateProvider::ProvideAssetOfType(IAssetsContract<>& assetsContract,
                                                                const AssetType& type,
                                                                const ProgressCallback& /*progressCallback*/) {
    auto* contract = dynamic_cast<ObjectInstantiateContract<>*>(&assetsContract);
    if (contract == nullptr) {
        return ProvidedAsset{};
    }
    // Cloning never waits, so a failure is reported through the request like
    // the asset delivery's would be, not thrown at the caller.
    try {
        return contract->IsPoolable() ? GetAsset(*contract, type) : InstantiateAsset(*contract, type);
    } catch (const std::exception&) {
        return ProvidedAssetTask::Failed(std::current_exception());
    }
}

ProvidedAssetTask ObjectInstantiateProvider::GetAsset(ObjectInstantiateContract<>& contract, const AssetType& type) {
    // Must come before KeyOf, which is handed the dereferenced template.
    TemplateObject(contract);  // throws for a contract without a template
    const std::string key = KeyOf(*contract.AssetObject());
    // Reuse leaves the count alone, since a clone is charged once, when made: one clone taken,
    // released and taken again still counts 1.
    const InstancePool::Taken taken = _pool.OpenAndTakeIdle(key);
    IAssetInstance* instance = taken.instance;
    if (instance == nullptr) {
        return InstantiateAsset(contract, type);
    }
    // The pool dropped the subscription when the instance came back; without a new one its next
    // release would go unheard.
    Subscribe(*instance);
    platform::GameObject& object = instance->AssetObject();
    // Moved under its container while still inactive, so it is in place when it wakes.
    object.SetParent(ContainerObject(contract.AssetContainer()), true);
    object.SetActive(true);
    return ProvidedAsset::FromObject(taken.object);
}

ProvidedAssetTask ObjectInstantiateProvider::InstantiateAsset(ObjectInstantiateContract<>& contract,
                                                              const AssetType& type) {
    platform::GameObject& source = TemplateObject(contract);
    platform::GameObject& clone =
        platform::World::Current().Clone(source, ContainerObject(contract.AssetContainer()), true);
    // Counted only once Clone has returned, so a clone that throws charges nothing.
    ContractState& state = *contract.State();
    state.SetCount(state.Count() + 1);
    // The clone of the template itself: the copy of its component when the
    // template is one, else the copied object.
    platform::Object* copy = type.FindOn(clone);
    if (auto* instance = dynamic_cast<IAssetInstance*>(copy)) {
        // The pool looks up a returning instance by this key and ignores one whose key has no
        // entry.
        instance->SetAssetGUID(KeyOf(*contract.AssetObject()));
        Subscribe(*instance);
        return ProvidedAsset::FromObject(copy);
    }
    HeldObjects& held = _assetsObjects[contract.State().get()];
    // Sharing the state keeps its address, the map key, from being reused by another contract
    // while the entry stands.
    held.state = contract.State();
    // When the requested type is not on the clone, the caller gets null, but the clone is still
    // listed so that a revoke destroys it.
    held.objects.emplace_back(copy != nullptr ? copy : &clone);
    return ProvidedAsset::FromObject(copy);
}

void ObjectInstantiateProvider::ReleaseAsset(IAssetsContract<>& assetsContract) {
    auto* contract = dynamic_cast<ObjectInstantiateContract<>*>(&assetsContract);
    if (contract == nullptr) {
        return;
    }
    if (contract->IsPoolable()) {
        if (const platform::Object* assetObject = contract->AssetObject()) {
            // With a count of 3 and one clone idle, that one is destroyed, the count drops to 2,
            // and the next two to return are destroyed instead of pooled.
            _pool.Revoke(KeyOf(*assetObject), contract->State());
        }
        return;
    }
    const auto found = _assetsObjects.find(contract->State().get());
    if (found == _assetsObjects.end()) {
        return;
    }
    ContractState& state = *found->second.state;
    for (const platform::Handle<platform::Object>& held : found->second.objects) {
        // Clones that already died with their scene are uncharged too, though there is nothing
        // left to destroy.
        state.SetCount(state.Count() - 1);
        if (platform::GameObject* object = ObjectOf(held.get())) {
            platform::GameObject::Destroy(*object);
        }
    }
    _assetsObjects.erase(found);
}

void ObjectInstantiateProvider::OnReleasedAssetInstanceHandler(IAssetInstance& assetInstance) {
    _pool.OnReleased(assetInstance);
}

void ObjectInstantiateProvider::Subscribe(IAssetInstance& instance) {
    SubscribeReleaseHandler<&ObjectInstantiateProvider::OnReleasedAssetInstanceHandler>(*this, instance);
}

// Throws when there is no template, so call it inside the try of ProvideAssetOfType, which turns
// that into a failed task.
platform::GameObject& ObjectInstantiateProvider::TemplateObject(ObjectInstantiateContract<>& contract) {
    platform::GameObject* source = ObjectOf(contract.AssetObject());
    if (source == nullptr) {
        throw std::invalid_argument("an ObjectInstantiateContract has no template (unset, or its scene is gone); "
                                    "author its _assetObject");
    }
    return *source;
}

}  // namespace Implementations::Assets
