#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class Camera;
}  // namespace platform

// The axes a joystick reports.
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

// An on-screen joystick on a rectangle of a touch canvas: it turns pointer
// positions into an input inside the unit circle, measured from the ring's
// centre in half sizes of the ring, and places the knob to match. Every
// canvas of the platform is drawn straight over the screen, so the ring's
// position is in screen pixels and no camera takes part (`cam` stays none).
class Joystick : public platform::Component,
                 public platform::IPointerDownHandler,
                 public platform::IDragHandler,
                 public platform::IPointerUpHandler {
public:
    static void Describe(platform::TypeSchema<Joystick>& schema);

    float Horizontal() const;
    float Vertical() const;
    platform::Vector2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    // Stores the absolute value.
    void HandleRange(float value);
    float DeadZone() const { return deadZone; }
    // Stores the absolute value.
    void DeadZone(float value);
    ::AxisOptions AxisOptions() const { return axisOptions; }
    void AxisOptions(::AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SnapY(bool value) { snapY = value; }

    // The raw input, at most 1 long after every move.
    platform::Vector2 Input() const { return input; }

    // The start-up step: settings made absolute, the canvas found (logged
    // when there is none), ring and knob centred on their pivots.
    void Start() override;
    // Calls OnDrag with the same event.
    void OnPointerDown(const platform::PointerEventData& eventData) override;
    // Only picks the camera for conversions; moving is HandleMove's work.
    void OnDrag(const platform::PointerEventData& eventData) override;
    // Input zero, knob centred.
    void OnPointerUp(const platform::PointerEventData& eventData) override;

protected:
    // Recomputes the input and places the knob from a screen position in
    // pixels. Without a canvas, or for a ring or scale of no size, the input
    // is 0; a position that is not finite is ignored.
    void HandleMove(platform::Vector2 eventData);
    // Decides the input from its length and direction: zero inside the dead
    // zone, the direction alone beyond the ring.
    virtual void HandleInput(float magnitude, platform::Vector2 normalised, platform::Vector2 radius,
                             platform::Camera* camera);
    // The anchored position that puts the ring's centre under the screen point.
    platform::Vector2 ScreenPointToAnchoredPosition(platform::Vector2 screenPosition) const;

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    ::AxisOptions axisOptions = ::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    platform::Handle<platform::RectTransform> background;
    platform::Handle<platform::RectTransform> handle;

    platform::Handle<platform::RectTransform> baseRect;
    platform::Handle<platform::Canvas> canvas;
    platform::Camera* cam = nullptr;
    platform::Vector2 input{0.0f, 0.0f};

private:
    void FormatInput();
    float SnapFloat(float value, ::AxisOptions snapAxis) const;
};
