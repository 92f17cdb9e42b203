#include "platform/ui/Button.h"

namespace platform {

Button::Button(const Button& other)
    : Component(other), IPointerClickHandler(other), _onClick(other._onClick), _interactable(other._interactable) {}

void Button::AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }

void Button::Click() {
    if (!_interactable || !IsAlive() || !IsActiveAndEnabled()) {
        return;
    }
    // Copies, because a listener may add or clear listeners or destroy the
    // button, and what is running must not change under it.
    const std::vector<Listener> listeners = _listeners;
    _onClick.Invoke();
    for (const Listener& listener : listeners) {
        listener();
    }
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace platform
