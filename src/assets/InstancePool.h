#pragma once

#include "assets/ContractState.h"
#include "assets/IAssetInstance.h"

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class GameObject;
}  // namespace platform

namespace Implementations::Assets {

// The object new and returning instances hang under: a contract's container
// transform, or none (a root of the scene).
inline platform::GameObject* ContainerObject(platform::Transform* container) {
    return container != nullptr ? &container->GetGameObject() : nullptr;
}

// Subscribes `Handler` of `provider` to an instance it hands out. The
// subscription holds the provider by handle (and nothing else, so it fits the
// callback's inline storage): an instance released after the provider is gone
// (the world torn down after the container) calls nothing.
template <auto Handler, class Provider>
void SubscribeReleaseHandler(Provider& provider, Services::Assets::IAssetInstance& instance) {
    instance.OnReleased().Subscribe(&provider, [self = platform::Handle<Provider>(provider)](
                                                   Services::Assets::IAssetInstance& released) {
        if (Provider* live = self.get()) {
            (live->*Handler)(released);
        }
    });
}

// The pooling both instantiate providers share: per asset key, the idle
// instances in the order they came back, and the revokes that wait for
// instances still in use. A key is open (instances that come back are
// deactivated and pooled) or draining (a revoke waits: instances that come
// back are given up and charged to the first waiting contract). Contracts are
// known by their ContractState, which the pool holds while they wait, so it
// never refers to a contract whose holder is gone. Idle instances are held by
// handle: one whose object died while idle (its scene went away) is dropped
// when it comes up, never handed out.
class InstancePool {
public:
    // Gives an instance's object up for good (the asset delivery's release,
    // or a destroy).
    using GiveUp = std::function<void(platform::GameObject&)>;

    // `listener` is the id the owning provider subscribes to OnReleased with.
    InstancePool(const void* listener, GiveUp giveUp);

    // An idle instance taken out of the pool.
    struct Taken {
        Services::Assets::IAssetInstance* instance = nullptr;  // null when the pool had none
        platform::Object* object = nullptr;                     // the same instance as an engine object
    };

    bool IsDraining(const std::string& key) const {
        return !_assetsContractsReleaseQueue.empty() &&
               _assetsContractsReleaseQueue.find(key) != _assetsContractsReleaseQueue.end();
    }
    std::size_t IdleCount(const std::string& key) const;
    // Idle instances of every key together (diagnostics).
    std::size_t IdleTotal() const;

    // Makes the key's pool entry (empty) when it has none, then takes the
    // oldest idle instance whose component still lives out of its list
    // (dropping dead ones on the way).
    Taken OpenAndTakeIdle(const std::string& key);

    // Pools an instance made ahead of need (never handed out, so not
    // subscribed and charged to no contract): opens the key's entry when it
    // has none and appends the instance to its idle list.
    void AddIdle(Services::Assets::IAssetInstance& instance);

    // The owner's OnReleased handler: ignores a key without a pool entry;
    // while the key drains, charges the first waiting contract and gives the
    // instance up (it stays subscribed, as it never comes back); otherwise,
    // unless the instance already stands idle, unsubscribes the owner,
    // deactivates the object and appends the instance to the pool. An instance
    // whose object is already dying is unsubscribed but not pooled.
    void OnReleased(Services::Assets::IAssetInstance& instance);

    // A poolable contract's revoke: gives up to its count of idle instances
    // of the key (whichever contract made them), each charged to it, and
    // queues the contract when its count is still above 0.
    void Revoke(const std::string& key, const std::shared_ptr<ContractState>& state);

private:
    struct Idle {
        platform::Handle<platform::Object> handle;  // the instance's component
        Services::Assets::IAssetInstance* instance;  // valid while handle lives
    };

    static platform::Object& ObjectOf(Services::Assets::IAssetInstance& instance);
    std::vector<Idle>& Open(const std::string& key);
    void ChargeDraining(const std::string& key, Services::Assets::IAssetInstance& instance);

    const void* _listener;
    GiveUp _giveUp;
    std::unordered_map<std::string, std::vector<Idle>> _assetsInstances;
    std::unordered_map<std::string, std::vector<std::shared_ptr<ContractState>>> _assetsContractsReleaseQueue;
};

}  // namespace Implementations::Assets
