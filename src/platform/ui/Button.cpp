#include "platform/ui/Button.h"

#include <vector>

namespace platform {

Button::Button(const Button& other)
    : Component(other), IPointerClickHandler(other), _onClick(other._onClick), _interactable(other._interactable) {}

std::uint64_t Button::AddListener(Listener listener) {
    const std::uint64_t id = _nextListenerId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(std::uint64_t id) {
    std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; });
}

void Button::Click() {
    if (!_interactable || !IsAlive() || !IsActiveAndEnabled()) {
        return;
    }
    // Copies, because a listener may add or clear listeners or destroy the
    // button, and what is running must not change under it.
    const std::vector<Entry> listeners = _listeners;
    _onClick.Invoke();
    for (const Entry& entry : listeners) {
        entry.listener();
    }
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace platform
