/*
 * Turns asset requests into shared loads and counts who holds the results. Request queues a waiter
 * under GUID and type, and the first one for a key starts RunLoad. A frame later RunLoad rejects a
 * type conflict, reuses a held object or calls the loader, and Finish then moves the outcome from
 * _pending to _held and tells the waiters. Failures reach the waiters too but leave nothing in
 * _held.
 */
#include "platform/assets/AssetCache.h"

#include "platform/core/Log.h"
#include "platform/tasks/Waits.h"

#include <exception>

namespace platform {

void AssetCache::Request(const std::string& guid, std::type_index type, std::string_view typeName, Waiter waiter,
                         std::function<std::shared_ptr<void>()> load) {
    const PendingKey key{guid, type};
    // The counter goes up even when the key is already pending, so order numbers can have gaps.
    // Only their comparison matters, and an existing entry keeps its first number.
    auto [pending, first] = _pending.try_emplace(key, Pending{std::string(typeName), ++_requests, {}});
    pending->second.waiters.push_back(std::move(waiter));
    if (first) {
        // Every request of this key waits on one shared load, which reports to
        // each waiter once it is done (and at the earliest on the next frame).
        RunLoad(key, std::move(load)).Forget();
    }
}

Task AssetCache::RunLoad(PendingKey key, std::function<std::shared_ptr<void>()> load) {
    co_await NextFrame();
    if (const std::string conflict = TypeConflict(key, _pending.at(key)); !conflict.empty()) {
        LogError("Loading {} failed: {}", key.guid, conflict);
        Finish(key, nullptr, conflict);
        co_return;
    }
    // The asset was already held with the same type, as TypeConflict has just ruled out another
    // one. Finish then only adds holds to the existing entry.
    if (const auto held = _held.find(key.guid); held != _held.end()) {
        Finish(key, held->second.object, {});
        co_return;
    }
    try {
        Finish(key, load(), {});
    } catch (const std::exception& error) {
        LogError("Loading {} failed: {}", key.guid, error.what());
        Finish(key, nullptr, error.what());
    }
}

std::string AssetCache::TypeConflict(const PendingKey& key, const Pending& request) const {
    if (const auto held = _held.find(key.guid); held != _held.end()) {
        if (held->second.type != key.type) {
            return "asset " + key.guid + " is loaded as " + held->second.typeName + " and cannot be loaded as " +
                   request.typeName;
        }
        return {};
    }
    // Requests of one GUID as different types in one frame: the one asked for
    // first loads the asset, the later ones fail.
    for (const auto& [other, pending] : _pending) {
        // With one GUID asked for as type A (order 1) and type B (order 2), B sees A's smaller
        // number and fails, while A sees only a larger one and goes on.
        if (other.guid == key.guid && other.type != key.type && pending.order < request.order) {
            return "asset " + key.guid + " is being loaded as " + pending.typeName + " and cannot be loaded as " +
                   request.typeName;
        }
    }
    return {};
}

const AssetCache::Loader& AssetCache::LoaderFor(const std::string& guid, const CatalogEntry& entry,
                                                std::type_index type, std::string_view typeName) const {
    const auto loader = _loaders.find(entry.kind);
    if (loader == _loaders.end()) {
        throw std::runtime_error("asset " + guid + " (" + std::string(AssetKindName(entry.kind)) +
                                 ") cannot be loaded: nothing loads that kind");
    }
    // The types must match exactly, a base class is not enough: the object travels as a void
    // pointer and is cast back to the requested type.
    if (loader->second.type != type) {
        throw std::runtime_error("asset " + guid + " (" + std::string(AssetKindName(entry.kind)) + ") loads as " +
                                 loader->second.typeName + " and cannot be loaded as " + std::string(typeName));
    }
    return loader->second;
}

void AssetCache::Finish(const PendingKey& key, std::shared_ptr<void> object, const std::string& error) {
    // Taken out of the map before any waiter runs, so a waiter that asks for the same key again
    // starts a new entry instead of growing the list being walked.
    auto pending = _pending.extract(key);
    if (pending.empty()) {
        return;
    }
    auto& waiters = pending.mapped().waiters;
    if (object) {
        auto [held, inserted] = _held.try_emplace(key.guid, Held{object, key.type, pending.mapped().typeName, 0});
        // One hold per waiter, added before they are called so that a waiter may release at once.
        // Three waiters on a new asset make 3 holds; two later requests make 5.
        held->second.holds += static_cast<int>(waiters.size());
    }
    for (auto& waiter : waiters) {
        waiter(object ? &object : nullptr, error);
    }
}

bool AssetCache::Release(std::string_view guid) {
    const auto held = _held.find(std::string(guid));
    if (held == _held.end()) {
        return false;
    }
    if (--held->second.holds <= 0) {
        _held.erase(held);
    }
    return true;
}

int AssetCache::HoldCount(std::string_view guid) const {
    const auto held = _held.find(std::string(guid));
    return held != _held.end() ? held->second.holds : 0;
}

}  // namespace platform
