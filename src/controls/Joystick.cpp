/*
 * Turns a screen position into a stick input and places the knob to match. HandleMove does the
 * work in a fixed order: scale the offset by the ring's size, drop the locked axis, apply the dead
 * zone and the limit, then move the knob. The pointer handlers here do not call it; a derived
 * class does. The result stays in `input`, which Horizontal and Vertical read, snapping it on
 * request without changing it.
 */
#include "controls/Joystick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Vector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace {

bool Finite(platform::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void Joystick::Describe(platform::TypeSchema<Joystick>& schema) {
    schema.Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle);
}

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, ::AxisOptions::Horizontal) : input.x; }

float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, ::AxisOptions::Vertical) : input.y; }

void Joystick::HandleRange(float value) { handleRange = std::abs(value); }

void Joystick::DeadZone(float value) { deadZone = std::abs(value); }

void Joystick::Start() {
    // Content writes the fields directly, past the setters, so the authored values are passed
    // through them here to lose any minus sign.
    HandleRange(handleRange);
    DeadZone(deadZone);
    baseRect = GetGameObject().GetComponent<platform::RectTransform>();
    canvas = GetGameObject().GetComponentInParent<platform::Canvas>();
    if (!canvas.alive()) {
        platform::LogError("The Joystick is not placed inside a canvas");
    }
    if (platform::RectTransform* ring = background.get()) {
        ring->SetPivot({0.5f, 0.5f});
    }
    if (platform::RectTransform* knob = handle.get()) {
        // With anchors and pivot in the middle, an anchored position of zero is the centre of the
        // knob's parent, which is what HandleMove and OnPointerUp rely on.
        knob->SetAnchorMin({0.5f, 0.5f});
        knob->SetAnchorMax({0.5f, 0.5f});
        knob->SetPivot({0.5f, 0.5f});
        knob->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void Joystick::OnPointerDown(const platform::PointerEventData& eventData) { OnDrag(eventData); }

void Joystick::OnDrag(const platform::PointerEventData& /*eventData*/) {
    // A canvas drawn by a camera would lend its camera here; the platform's
    // canvases are all drawn over the screen.
    cam = nullptr;
}

void Joystick::OnPointerUp(const platform::PointerEventData& /*eventData*/) {
    input = {0.0f, 0.0f};
    if (platform::RectTransform* knob = handle.get()) {
        knob->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void Joystick::HandleMove(platform::Vector2 eventData) {
    platform::RectTransform* ring = background.get();
    const platform::Canvas* parentCanvas = canvas.get();
    // A NaN let through here would stay in the input and reach the knob's position, so the
    // previous input is kept instead.
    if (!Finite(eventData) || ring == nullptr) {
        return;
    }
    const platform::Vector2 centre = ring->Position();
    const platform::Vector2 radius = ring->LocalRect().size * 0.5f;
    // A scale of 0 stands for a missing canvas; it makes the span zero and so leads into the
    // branch that does not divide.
    const float scale = parentCanvas != nullptr ? parentCanvas->ScaleFactor() : 0.0f;
    // The radius is in canvas units, the pointer in pixels. For a ring 200 wide at scale 2 the
    // radius is 100 and the span 200 pixels, so a finger 100 pixels right of the centre gives x =
    // 0.5. The knob goes back to canvas units: 0.5 * 100 * handleRange.
    const platform::Vector2 span = radius * scale;
    constexpr float Tiny = 1e-6f;
    if (std::abs(span.x) <= Tiny || std::abs(span.y) <= Tiny) {
        // No canvas, or a ring of no size: there is nothing to measure against.
        input = {0.0f, 0.0f};
    } else {
        input = (eventData - centre) / span;
    }
    // Comes before the length is taken, so that movement along a locked axis cannot lift the input
    // out of the dead zone.
    FormatInput();
    const float magnitude = platform::Magnitude(input);
    const platform::Vector2 normalised = magnitude > 0.00001f ? input / magnitude : platform::Vector2(0.0f, 0.0f);
    // Changes `input` itself rather than returning a value; the knob is placed afterwards so that
    // it shows the limited input.
    HandleInput(magnitude, normalised, radius, cam);
    if (platform::RectTransform* knob = handle.get()) {
        knob->SetAnchoredPosition(input * radius * handleRange);
    }
}

void Joystick::HandleInput(float magnitude, platform::Vector2 normalised, platform::Vector2 /*radius*/,
                           platform::Camera* /*camera*/) {
    // A length equal to the dead zone still counts as inside. With a dead zone of 0.2, a length of
    // 0.15 gives 0, 0.5 stays 0.5 without rescaling, and 1.5 is cut to 1.
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) {
            input = normalised;
        }
    } else {
        input = {0.0f, 0.0f};
    }
}

void Joystick::FormatInput() {
    if (axisOptions == ::AxisOptions::Horizontal) {
        input.y = 0.0f;
    } else if (axisOptions == ::AxisOptions::Vertical) {
        input.x = 0.0f;
    }
}

float Joystick::SnapFloat(float value, ::AxisOptions snapAxis) const {
    if (value == 0.0f) {
        return 0.0f;
    }
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    // With a single axis there is no diagonal to weigh, so whatever is left outside the dead zone
    // becomes a full -1 or 1.
    if (axisOptions != ::AxisOptions::Both) {
        return sign;
    }
    // The angle is measured from straight up, 0 to 180 degrees. An input of (0.3, 0.9) lies about
    // 18 degrees off, so Horizontal gives 0 and Vertical 1; at (0.5, 0.5) the angle is 45 and both
    // give 1.
    const float angle = platform::Angle(input, platform::Vector2(0.0f, 1.0f));
    if (snapAxis == ::AxisOptions::Horizontal) {
        return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    }
    if (snapAxis == ::AxisOptions::Vertical) {
        return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
    }
    return value;
}

platform::Vector2 Joystick::ScreenPointToAnchoredPosition(platform::Vector2 screenPosition) const {
    const platform::RectTransform* base = baseRect.get();
    const platform::RectTransform* ring = background.get();
    if (base == nullptr || ring == nullptr || !canvas.alive() || !Finite(screenPosition)) {
        return {0.0f, 0.0f};
    }
    const platform::Vector2 local = base->ScreenPointToLocalPoint(screenPosition);
    const platform::Vector2 size = base->LocalRect().size;
    // Moves the origin from the base's pivot to the ring's anchor. For a base of 400 by 300 with
    // pivot (0.5, 0.5) and a ring anchored at (0, 0), the local point (-200, -150) becomes (0, 0).
    return local - ring->AnchorMax() * size + base->Pivot() * size;
}
