/*
 * Keeps callbacks in subscription order and calls them when an instance is released. While a raise
 * runs, leavers' seats are blanked instead of removed, which keeps the indexes Raise walks valid;
 * the outermost raise removes the blanks when it ends normally. Subscribers that join during a
 * raise land behind the count it took at its start.
 */
#include "assets/AssetReleasedEvent.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Services::Assets {

void AssetReleasedEvent::Subscribe(const void* id, Callback callback) {
    // A null id marks a vacated seat, so it cannot name a subscriber.
    if (id == nullptr || !callback) {
        throw std::logic_error("OnReleased needs a subscriber id and a callback");
    }
    if (IsSubscribed(id)) {
        throw std::logic_error("this subscriber already listens to OnReleased; unsubscribe it before subscribing again");
    }
    _subscribers.push_back({id, std::move(callback)});
}

void AssetReleasedEvent::Unsubscribe(const void* id) {
    for (auto it = _subscribers.begin(); it != _subscribers.end(); ++it) {
        if (it->id != id) {
            continue;
        }
        // Erasing A from A, B, C while A runs at index 0 would move B there, and the walk would go
        // on to C at index 1.
        if (_raising > 0) {
            // A raise may be walking the list: mark the seat and compact later.
            it->id = nullptr;
            it->callback = nullptr;
        } else {
            _subscribers.erase(it);
        }
        return;
    }
}

bool AssetReleasedEvent::IsSubscribed(const void* id) const {
    return std::any_of(_subscribers.begin(), _subscribers.end(),
                       [id](const Subscriber& subscriber) { return subscriber.id == id; });
}

std::size_t AssetReleasedEvent::SubscriberCount() const {
    return static_cast<std::size_t>(std::count_if(_subscribers.begin(), _subscribers.end(),
                                                  [](const Subscriber& subscriber) { return subscriber.id != nullptr; }));
}

void AssetReleasedEvent::Raise(IAssetInstance& instance) {
    const std::size_t count = _subscribers.size();
    ++_raising;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            if (_subscribers[i].id == nullptr) {
                continue;
            }
            // Called through a copy: a callback that subscribes someone may
            // grow the list and move the stored one while it runs.
            const Callback callback = _subscribers[i].callback;
            callback(instance);
        }
    } catch (...) {
        // After a throw the blanked seats stay, skipped and uncounted, until a later outermost
        // raise completes.
        --_raising;
        throw;
    }
    if (--_raising == 0) {
        std::erase_if(_subscribers, [](const Subscriber& subscriber) { return subscriber.id == nullptr; });
    }
}

}  // namespace Services::Assets
