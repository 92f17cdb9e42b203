#include "assets/InstancePool.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Implementations::Assets {

using Services::Assets::IAssetInstance;

namespace {

constexpr std::size_t IdleRoom = 32;

}  // namespace

InstancePool::InstancePool(const void* listener, GiveUp giveUp) : _listener(listener), _giveUp(std::move(giveUp)) {}

std::size_t InstancePool::IdleCount(const std::string& key) const {
    const auto found = _assetsInstances.find(key);
    return found != _assetsInstances.end() ? found->second.size() : 0;
}

std::size_t InstancePool::IdleTotal() const {
    std::size_t total = 0;
    for (const auto& [key, idle] : _assetsInstances) {
        total += idle.size();
    }
    return total;
}

std::vector<InstancePool::Idle>& InstancePool::Open(const std::string& key) {
    const auto [entry, opened] = _assetsInstances.try_emplace(key);
    std::vector<Idle>& idle = entry->second;
    if (opened) {
        // Room for a busy fight's worth of idle instances, so handing them
        // back takes no memory.
        idle.reserve(IdleRoom);
    }
    return idle;
}

InstancePool::Taken InstancePool::OpenAndTakeIdle(const std::string& key) {
    std::vector<Idle>& idle = Open(key);
    // Pools stay small, so taking from the front of a vector is cheaper than
    // a deque, and it never allocates once the list has grown.
    while (!idle.empty()) {
        const Idle oldest = idle.front();
        idle.erase(idle.begin());
        if (platform::Object* object = oldest.handle.get()) {
            return {oldest.instance, object};
        }
    }
    return {};
}

void InstancePool::AddIdle(IAssetInstance& instance) {
    // Room for the owner's subscription now, so the first take of an
    // instance made ahead of need takes no memory either.
    instance.OnReleased().Reserve(1);
    Open(instance.AssetGUID()).push_back({platform::Handle<platform::Object>(ObjectOf(instance)), &instance});
}

void InstancePool::OnReleased(IAssetInstance& instance) {
    const std::string& key = instance.AssetGUID();
    const auto entry = _assetsInstances.find(key);
    if (entry == _assetsInstances.end()) {
        return;
    }
    if (IsDraining(key)) {
        ChargeDraining(key, instance);
        return;
    }
    platform::Object& object = ObjectOf(instance);
    std::vector<Idle>& idle = entry->second;
    const bool alreadyIdle = std::any_of(idle.begin(), idle.end(), [&](const Idle& standing) {
        return standing.instance == &instance && standing.handle.get() == &object;
    });
    if (alreadyIdle) {
        return;
    }
    instance.OnReleased().Unsubscribe(_listener);
    platform::GameObject& gameObject = instance.AssetObject();
    if (!object.IsAlive() || !gameObject.IsAlive()) {
        return;  // going with its scene: pooling it would only leave a dead entry
    }
    gameObject.SetActive(false);
    idle.push_back({platform::Handle<platform::Object>(object), &instance});
}

void InstancePool::ChargeDraining(const std::string& key, IAssetInstance& instance) {
    auto queued = _assetsContractsReleaseQueue.find(key);
    std::vector<std::shared_ptr<ContractState>>& waiting = queued->second;
    const std::shared_ptr<ContractState> first = waiting.front();
    first->SetCount(first->Count() - 1);
    if (platform::GameObject& gameObject = instance.AssetObject(); gameObject.IsAlive()) {
        _giveUp(gameObject);
    }
    if (first->Count() > 0) {
        return;
    }
    // Giving the object up may have re-entered the pool; look the queue up again.
    queued = _assetsContractsReleaseQueue.find(key);
    if (queued == _assetsContractsReleaseQueue.end()) {
        return;
    }
    auto& list = queued->second;
    if (const auto at = std::find(list.begin(), list.end(), first); at != list.end()) {
        list.erase(at);
    }
    if (list.empty()) {
        _assetsContractsReleaseQueue.erase(queued);
    }
}

void InstancePool::Revoke(const std::string& key, const std::shared_ptr<ContractState>& state) {
    const auto entry = _assetsInstances.find(key);
    if (entry == _assetsInstances.end()) {
        return;
    }
    const int count = state->Count();
    std::vector<Idle>& idle = entry->second;
    for (int i = 0; i < count && !idle.empty(); ++i) {
        const Idle oldest = idle.front();
        idle.erase(idle.begin());
        state->SetCount(state->Count() - 1);
        if (oldest.handle.alive() && oldest.instance->AssetObject().IsAlive()) {
            _giveUp(oldest.instance->AssetObject());
        }
    }
    if (state->Count() > 0) {
        _assetsContractsReleaseQueue[key].push_back(state);
    }
}

platform::Object& InstancePool::ObjectOf(IAssetInstance& instance) {
    auto* object = dynamic_cast<platform::Object*>(&instance);
    if (object == nullptr) {
        throw std::logic_error("an IAssetInstance must be an engine component; make the pooled class derive from "
                               "platform::Component");
    }
    return *object;
}

}  // namespace Implementations::Assets
