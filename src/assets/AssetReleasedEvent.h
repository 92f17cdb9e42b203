#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace Services::Assets {

class IAssetInstance;

// The callbacks an asset instance tells when the game is done with it. Each
// subscriber is known by an id of its own choosing (its address serves), so it
// can leave without keeping a token. Subscribing and leaving allocate nothing
// once the list has grown, so pooled instances can be handed out and back
// without touching the heap.
class AssetReleasedEvent {
public:
    using Callback = std::function<void(IAssetInstance&)>;

    AssetReleasedEvent() = default;
    // A copy (an instance cloned from another) starts with no subscribers.
    AssetReleasedEvent(const AssetReleasedEvent&) {}
    AssetReleasedEvent& operator=(const AssetReleasedEvent&) { return *this; }

    // Throws std::logic_error when `id` is already subscribed: one subscriber
    // would then be told twice.
    void Subscribe(const void* id, Callback callback);
    // Does nothing when `id` is not subscribed.
    void Unsubscribe(const void* id);
    bool IsSubscribed(const void* id) const;
    // Makes room for `count` subscribers, so the first ones take no memory.
    void Reserve(std::size_t count) { _subscribers.reserve(count); }
    std::size_t SubscriberCount() const;

    // Tells the subscribers as they stood when Raise was called, in
    // subscription order. One that leaves before its turn is skipped; one that
    // joins meanwhile is told from the next raise on. A callback may subscribe,
    // unsubscribe (itself or others) and raise again; a nested raise walks the
    // list as it stands then.
    void Raise(IAssetInstance& instance);

private:
    struct Subscriber {
        const void* id;
        Callback callback;
    };

    std::vector<Subscriber> _subscribers;
    int _raising = 0;  // nesting depth; leavers are only marked while above 0
};

}  // namespace Services::Assets
