#include "platform/ui/Button.h"

namespace platform {

Button::Button(const Button& other)
    : Component(other), IPointerClickHandler(other), OnClickAuthored(other.OnClickAuthored),
      _interactable(other._interactable) {}

void Button::AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }

void Button::Click() {
    if (!_interactable || !IsAlive() || !IsActiveAndEnabled()) {
        return;
    }
    // Copies, because a listener may add or clear listeners or destroy the
    // button, and what is running must not change under it.
    const Listener authored = OnClickAuthored;
    const std::vector<Listener> listeners = _listeners;
    if (authored) {
        authored();
    }
    for (const Listener& listener : listeners) {
        listener();
    }
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace platform
