/*
 * Makes the ring float: pointer events only record the finger's position and switch the ring and
 * Pressed, while LateUpdate does the measuring and moving once a frame. That way a finger that
 * rests, and sends no drag events, is still measured against the approaching ring.
 */
#include "controls/JoystickOverride.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Implementations::UI {

bool JoystickOverride::Pressed = false;

JoystickOverride::JoystickOverride(const JoystickOverride& other) : Joystick(other), _eventData(other._eventData) {}

void JoystickOverride::Start() {
    Joystick::Start();
    ShowRing(false);
    Pressed = false;
}

void JoystickOverride::OnPointerDown(const platform::PointerEventData& eventData) {
    if (OnPressed) {
        OnPressed();
    }
    Pressed = true;
    const bool finite = std::isfinite(eventData.position.x) && std::isfinite(eventData.position.y);
    // A position that is not finite leaves the ring and the last good position as they were; the
    // press itself still counts.
    if (finite) {
        _eventData = eventData.position;
        if (platform::RectTransform* ring = background.get()) {
            ring->SetPosition(eventData.position);
        }
    }
    ShowRing(true);
    Joystick::OnPointerDown(eventData);
}

void JoystickOverride::OnDrag(const platform::PointerEventData& eventData) {
    Joystick::OnDrag(eventData);
    if (std::isfinite(eventData.position.x) && std::isfinite(eventData.position.y)) {
        _eventData = eventData.position;
    }
}

void JoystickOverride::OnPointerUp(const platform::PointerEventData& eventData) {
    Pressed = false;
    ShowRing(false);
    Joystick::OnPointerUp(eventData);
}

void JoystickOverride::LateUpdate() {
    // Ends the tracking as soon as anything clears the shared flag, even with the finger still
    // down.
    if (!Pressed) {
        return;
    }
    // Must come before the ring moves, or the offset would already be shortened by this frame's
    // step.
    HandleMove(_eventData);
    platform::RectTransform* ring = background.get();
    if (ring == nullptr) {
        return;
    }
    // A frame of 0.016 s closes 0.4 of the gap, 24 of 60 units. From 0.04 s on the clamp holds it
    // at 1, so a slow frame lands on the finger instead of overshooting.
    const float t = platform::Clamp01(platform::Time::DeltaTime() * 25.0f);
    const platform::Vector2 from = ring->AnchoredPosition();
    const platform::Vector2 to = ScreenPointToAnchoredPosition(_eventData);
    ring->SetAnchoredPosition(from + (to - from) * t);
}

void JoystickOverride::ShowRing(bool shown) {
    if (platform::RectTransform* ring = background.get()) {
        ring->GetGameObject().SetActive(shown);
    }
}

}  // namespace Implementations::UI
