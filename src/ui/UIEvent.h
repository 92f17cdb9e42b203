#pragma once

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Implementations::UI {

// A multicast event of the screen layer (a screen shown or hidden, a
// container released). Each subscriber is known by an id of its choosing
// (its address serves), so it can leave without keeping a token. A copy (a
// cloned screen) starts with no subscribers.
template <class... Args>
class UIEvent {
public:
    using Callback = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    // Throws std::logic_error when `id` is already subscribed.
    void Subscribe(const void* id, Callback callback) {
        if (IsSubscribed(id)) {
            throw std::logic_error("a subscriber joined a UI event twice; unsubscribe it first");
        }
        _subscribers.push_back({id, std::move(callback)});
    }
    // Does nothing when `id` is not subscribed.
    void Unsubscribe(const void* id) {
        std::erase_if(_subscribers, [id](const Subscriber& subscriber) { return subscriber.id == id; });
    }
    bool IsSubscribed(const void* id) const {
        for (const Subscriber& subscriber : _subscribers) {
            if (subscriber.id == id) {
                return true;
            }
        }
        return false;
    }
    bool HasSubscribers() const { return !_subscribers.empty(); }

    // Tells the subscribers as they stood at the call, in subscription order;
    // one that left before its turn is skipped, one that joined meanwhile is
    // told from the next raise on. Callbacks may raise, join and leave; an
    // exception from one propagates and the rest are not told.
    void Raise(Args... args) {
        const std::vector<Subscriber> snapshot = _subscribers;
        for (const Subscriber& subscriber : snapshot) {
            if (IsSubscribed(subscriber.id)) {
                subscriber.callback(args...);
            }
        }
    }

private:
    struct Subscriber {
        const void* id;
        Callback callback;
    };

    std::vector<Subscriber> _subscribers;
};

}  // namespace Implementations::UI
