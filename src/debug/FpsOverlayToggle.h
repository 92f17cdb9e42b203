#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/input/Keyboard.h"

namespace platform {
class Container;
}  // namespace platform

// Shows or hides the frame-rate overlay: shown from the start when the game
// was started with --fps, and switched over each time F2 goes down. Sits
// beside the overlay, not on it, so that it keeps listening while it is hidden.
class FpsOverlayToggle final : public platform::Component {
public:
    static constexpr platform::KeyCode ToggleKey = platform::KeyCode::F2;

    static void Describe(platform::TypeSchema<FpsOverlayToggle>& schema) {
        schema.Field("_overlay", &FpsOverlayToggle::_overlay);
    }

    // Reads the debug options when the app bound them; without them the
    // overlay starts hidden.
    void Construct(platform::Container& container);

    void Start() override;
    void Update() override;

private:
    platform::Handle<platform::GameObject> _overlay;
    bool _showAtStart = false;
    bool _keyWasHeld = false;
};
