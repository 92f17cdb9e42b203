/*
 * Makes instances of templates through the asset delivery and follows them until they are given
 * back. A poolable contract is served from the InstancePool when an idle instance is there and by
 * a new one otherwise; instances announce their own release, and the handler passes them to the
 * pool. Instances that do not implement IAssetInstance are held per ContractState instead and are
 * given up together when the contract is released. Warming adds idle instances ahead of need, and
 * `_warming` counts those still being made, so that repeated calls do not make too many.
 */
#include "assets/AddressableInstantiateProvider.h"

#include "platform/assets/AssetDelivery.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tasks/Waits.h"

#include <stdexcept>
#include <utility>

namespace Implementations::Assets {

using Services::Assets::AssetType;
using Services::Assets::IAssetInstance;
using Services::Assets::IAssetsContract;
using Services::Assets::ProgressCallback;
using Services::Assets::ProvidedAsset;
using Services::Assets::ProvidedAssetTask;

// The pool is handed this provider and a callback that captures it, so the provider must stay at
// one address while the pool is in use.
AddressableInstantiateProvider::AddressableInstantiateProvider(platform::AssetDelivery& delivery)
    : _delivery(delivery), _pool(this, [this](platform::GameObject& object) { GiveUp(object); }) {}

ProvidedAssetTask AddressableInstantiateProvider::ProvideAssetOfType(IAssetsContract<>& assetsContract,
                                                                     const AssetType& type,
                                                                     const ProgressCallback& progressCallback) {
    auto* contract = dynamic_cast<AddressableInstantiateContract<>*>(&assetsContract);
    if (contract == nullptr) {
        return ProvidedAsset{};
    }
    if (contract->IsPoolable()) {
        return GetAsset(*contract, type, progressCallback);
    }
    return InstantiateAsset(*contract, type, progressCallback);
}

ProvidedAssetTask AddressableInstantiateProvider::GetAsset(AddressableInstantiateContract<>& contract,
                                                           const AssetType& type,
                                                           const ProgressCallback& progressCallback) {
    const std::string& key = contract.AssetReference().guid;
    const InstancePool::Taken taken = _pool.OpenAndTakeIdle(key);
    IAssetInstance* instance = taken.instance;
    if (instance == nullptr) {
        return InstantiateAsset(contract, type, progressCallback);
    }
    // Subscribed before it wakes: an instance that gives itself back while
    // being activated is pooled again at once.
    Subscribe(*instance);
    platform::GameObject& object = instance->AssetObject();
    // Parented before it is activated, so code that runs on waking already sees the new parent.
    object.SetParent(ContainerObject(contract.AssetContainer()), true);
    object.SetActive(true);
    return ProvidedAsset::FromObject(taken.object);
}

ProvidedAssetTask AddressableInstantiateProvider::InstantiateAsset(AddressableInstantiateContract<>& contract,
                                                                   const AssetType& type,
                                                                   const ProgressCallback& progressCallback) {
    // The coroutine can outlast this call, so it gets a shared state, its own copy of the key and
    // a handle that can go null, and does not touch the contract again. `type` stays a reference
    // and has to live until the task ends.
    return Instantiate(contract.State(), contract.AssetReference().guid,
                       platform::Handle<platform::Transform>(contract.AssetContainer()), contract.IsPoolable(), type,
                       progressCallback);
}

platform::TaskOf<ProvidedAsset> AddressableInstantiateProvider::Instantiate(
    std::shared_ptr<ContractState> state, std::string key, platform::Handle<platform::Transform> container,
    bool poolable, const AssetType& type, ProgressCallback progressCallback) {
    const std::shared_ptr<platform::InstantiateOperation> operation =
        _delivery.InstantiateAsync(key, ContainerObject(container.get()));
    // Progress is reported once a frame. An operation that is done at the first test reports
    // nothing and costs no wait.
    while (!operation->IsDone()) {
        if (progressCallback) {
            progressCallback(operation->PercentComplete());
        }
        co_await platform::NextFrame();
    }
    platform::GameObject* object = operation->Result();
    if (operation->Status() != platform::OperationStatus::Succeeded || object == nullptr) {
        const std::string reason = operation->Error().empty() ? "the instance is gone" : operation->Error();
        throw std::runtime_error("instantiating " + key + " failed: " + reason);
    }
    platform::Object* component = type.FindOn(*object);
    if (poolable && component == nullptr) {
        // Pooling it without the component would lose it for good; better to
        // say so and give it straight back.
        platform::LogError("Template {} has no {} on its root object; the new instance was released. Add the "
                           "component to the template or change the contract's type.",
                           key, type.Name());
        GiveUp(*object);
        co_return ProvidedAsset{};
    }
    // Counted after the last failure exit, so a failed attempt leaves the count as it was.
    state->SetCount(state->Count() + 1);
    if (auto* instance = dynamic_cast<IAssetInstance*>(component)) {
        instance->SetAssetGUID(key);
        Subscribe(*instance);
        co_return ProvidedAsset::FromObject(component);
    }
    // Without IAssetInstance there is no release announcement, so the object is held for
    // ReleaseAsset. A non-poolable contract whose component is missing also ends up here: the
    // result is then built from null, but the object is still given up with the contract.
    Hold(state, *object);
    co_return ProvidedAsset::FromObject(component);
}

void AddressableInstantiateProvider::WarmAsset(IAssetsContract<>& assetsContract, int count) {
    auto* contract = dynamic_cast<AddressableInstantiateContract<>*>(&assetsContract);
    if (contract == nullptr) {
        return;
    }
    const std::string& key = contract->AssetReference().guid;
    platform::Transform* container = contract->AssetContainer();
    int& warming = _warming[key];
    // Idle and unfinished instances both count as ready: for a count of 5 with 2 idle and 1 on its
    // way, two more are started.
    const int ready = static_cast<int>(_pool.IdleCount(key)) + warming;
    for (int i = ready; i < count; ++i) {
        // Raised before the task starts, because RunWarm lowers it again on its way out, even when
        // it finishes at once.
        ++warming;
        RunWarm(key, platform::Handle<platform::Transform>(container), container != nullptr).Forget();
    }
}

platform::Task AddressableInstantiateProvider::RunWarm(std::string key, platform::Handle<platform::Transform> container,
                                                       bool hasContainer) {
    // A null handle can mean that no container was set or that it has been destroyed. The flag
    // tells them apart: the first goes on without a container, the second drops the warm-up.
    if (hasContainer && !container.alive()) {
        --_warming[key];
        co_return;
    }
    const std::shared_ptr<platform::InstantiateOperation> operation =
        _delivery.InstantiateAsync(key, ContainerObject(container.get()), false);
    while (!operation->IsDone()) {
        co_await platform::NextFrame();
    }
    // Lowered before the result is looked at, so a failed warm-up frees its place and a later
    // WarmAsset can try again.
    --_warming[key];
    platform::GameObject* object = operation->Result();
    if (operation->Status() != platform::OperationStatus::Succeeded || object == nullptr) {
        co_return;  // the delivery has logged why
    }
    IAssetInstance* instance = object->GetComponent<IAssetInstance>();
    if (instance == nullptr) {
        platform::LogError("Template {} has no pooled component on its root object, so no instance of it can be kept "
                           "ready; take it off the pools to warm.",
                           key);
        GiveUp(*object);
        co_return;
    }
    instance->SetAssetGUID(key);
    _pool.AddIdle(*instance);
}

void AddressableInstantiateProvider::ReleaseAsset(IAssetsContract<>& assetsContract) {
    auto* contract = dynamic_cast<AddressableInstantiateContract<>*>(&assetsContract);
    if (contract == nullptr) {
        return;
    }
    if (!contract->IsPoolable()) {
        ReleaseHeld(*contract);
        return;
    }
    _pool.Revoke(contract->AssetReference().guid, contract->State());
}

void AddressableInstantiateProvider::ReleaseHeld(AddressableInstantiateContract<>& contract) {
    const auto found = _assetsObjects.find(contract.State().get());
    if (found == _assetsObjects.end()) {
        return;
    }
    ContractState& state = *found->second.state;
    for (const platform::Handle<platform::GameObject>& held : found->second.objects) {
        // Lowered for objects already destroyed as well: with three held and one gone, the count
        // still falls by three and one error is logged.
        state.SetCount(state.Count() - 1);
        if (platform::GameObject* object = held.get()) {
            GiveUp(*object);
        } else {
            platform::LogError("Asset is Null. Memory leak.");
        }
    }
    if (state.Count() > 0) {
        platform::LogError("Release asset failed.");
        return;
    }
    // Instantiating holds nothing of the template in the asset delivery, so
    // there is no loaded asset left to give back.
    _assetsObjects.erase(found);
}

void AddressableInstantiateProvider::OnReleasedAssetInstanceHandler(IAssetInstance& assetInstance) {
    _pool.OnReleased(assetInstance);
}

void AddressableInstantiateProvider::Subscribe(IAssetInstance& instance) {
    SubscribeReleaseHandler<&AddressableInstantiateProvider::OnReleasedAssetInstanceHandler>(*this, instance);
}

void AddressableInstantiateProvider::Hold(const std::shared_ptr<ContractState>& state, platform::GameObject& object) {
    // The map is keyed by the state's address. Keeping the shared pointer in the entry holds the
    // state alive, so the address cannot be reused by another contract's state while the entry
    // exists.
    HeldObjects& held = _assetsObjects[state.get()];
    held.state = state;
    held.objects.emplace_back(object);
}

void AddressableInstantiateProvider::GiveUp(platform::GameObject& object) {
    if (!_delivery.ReleaseInstance(object)) {
        // Not one of the delivery's instances (its root moved, or another
        // provider made it): destroying it still keeps the pool's promise.
        platform::GameObject::Destroy(object);
    }
}

}  // namespace Implementations::Assets
