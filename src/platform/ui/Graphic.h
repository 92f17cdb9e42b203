#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/AnimatedProperties.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

namespace platform {

class RectTransform;

// Something drawn inside a UI rectangle. A graphic that is a raycast target
// is what pointer events hit; the event system then hands the event to the
// nearest object at or above it that handles that event. Clips animate its colour.
class Graphic : public Component, public ColorAnimated {
public:
    static void Describe(TypeSchema<Graphic>& schema) {
        schema.Field("_color", &Graphic::_color).Field("_raycastTarget", &Graphic::_raycastTarget);
    }

    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    Color AnimatedColor() const override { return _color; }
    void SetAnimatedColor(const Color& color) override { SetColor(color); }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The rectangle this graphic fills; null when its object has none.
    RectTransform* GetRectTransform() const;
    // True when this graphic is an active, enabled raycast target whose
    // rectangle, as drawn (turned and scaled), contains the screen point.
    bool IsHitBy(const Vector2& screenPixels) const;

private:
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = true;
};

}  // namespace platform
