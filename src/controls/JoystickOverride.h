#pragma once

#include "controls/Joystick.h"

#include <functional>

namespace Implementations::UI {

// The aim joystick: a floating ring that appears under the finger where the
// screen is touched, follows it with a short lag and measures the finger's
// offset from its centre each frame, so a moving finger aims hard and a
// resting one fades to no input. While a finger holds it the game-wide flag
// Pressed is set: the machine gun fires and the camera rig turns only then.
class JoystickOverride final : public Joystick {
public:
    using Super = Joystick;

    // A finger holds the aim joystick. One flag for the whole game; others
    // clear it without a touch-up (level end, tutorial dimming).
    static bool Pressed;

    // Raised at each touch-down, before Pressed is set.
    std::function<void()> OnPressed;

    JoystickOverride() = default;
    // A copy keeps the authored settings; OnPressed belongs to the original.
    JoystickOverride(const JoystickOverride& other);

    // Base start-up, then the ring hidden and Pressed cleared.
    void Start() override;
    void OnPointerDown(const platform::PointerEventData& eventData) override;
    void OnDrag(const platform::PointerEventData& eventData) override;
    void OnPointerUp(const platform::PointerEventData& eventData) override;
    // While Pressed: the input is measured from where the ring stands, then
    // the ring closes frame time × 25 of its distance to the finger.
    void LateUpdate() override;

    // The last pointer position, in screen pixels.
    platform::Vector2 EventData() const { return _eventData; }

private:
    void ShowRing(bool shown);

    platform::Vector2 _eventData{0.0f, 0.0f};
};

}  // namespace Implementations::UI
