#include "debug/FpsOverlayToggle.h"

#include "debug/DebugOptions.h"

#include "platform/di/Container.h"

void FpsOverlayToggle::Construct(platform::Container& container) {
    const DebugOptions* options = container.TryResolve<DebugOptions>();
    _showAtStart = options != nullptr && options->showFps;
}

void FpsOverlayToggle::Start() {
    if (platform::GameObject* overlay = _overlay.get()) {
        overlay->SetActive(_showAtStart);
    }
    // A key already down when the overlay comes up (held through a level
    // load) is not a new press.
    _keyWasHeld = platform::Keyboard::IsHeld(ToggleKey);
}

void FpsOverlayToggle::Update() {
    const bool held = platform::Keyboard::IsHeld(ToggleKey);
    const bool pressed = held && !_keyWasHeld;
    _keyWasHeld = held;
    if (!pressed) {
        return;
    }
    if (platform::GameObject* overlay = _overlay.get()) {
        overlay->SetActive(!overlay->ActiveSelf());
    }
}
