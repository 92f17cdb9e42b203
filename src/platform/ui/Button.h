#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/content/AuthoredEvent.h"
#include "platform/ui/PointerHandlers.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// A pressable control. A click (or Click()) on an interactable button runs
// the authored click event first, then the listeners added at run time.
class Button final : public Component, public IPointerClickHandler {
public:
    using Listener = std::function<void()>;

    Button() = default;
    // A copy keeps the authored event and the interactable flag; listeners
    // added at run time belong to the original only.
    Button(const Button& other);

    static void Describe(TypeSchema<Button>& schema) {
        schema.Field("_interactable", &Button::_interactable).Field("_onClick", &Button::_onClick);
    }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Adds a run-time listener; the returned id removes it again.
    std::uint64_t AddListener(Listener listener);
    // Removes one listener; an id that is gone already does nothing.
    void RemoveListener(std::uint64_t id);
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // Presses the button as a click would: nothing while it is not
    // interactable or not active and enabled. Listeners run from the list as
    // it stood at the call: one added meanwhile runs from the next click, and
    // clearing the list does not stop the ones already under way. A listener
    // may destroy the button; the rest still run. Exceptions propagate.
    void Click();
    void OnPointerClick(const PointerEventData& eventData) override;

    // The authored click event, which runs before the run-time listeners.
    AuthoredEvent& OnClick() { return _onClick; }

private:
    AuthoredEvent _onClick;
    bool _interactable = true;
    struct Entry {
        std::uint64_t id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    std::uint64_t _nextListenerId = 1;
};

}  // namespace platform
