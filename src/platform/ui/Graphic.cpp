/*
 * Finds the rectangle a graphic fills and tests screen points against it; a graphic without a
 * rectangle is never hit, whatever its raycast flag says.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const {
    return HasGameObject() ? GetGameObject().GetComponent<RectTransform>() : nullptr;
}

bool Graphic::IsHitBy(const Vector2& screenPixels) const {
    if (!_raycastTarget || !IsAlive() || !IsActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->DrawnContains(screenPixels);
}

}  // namespace platform
