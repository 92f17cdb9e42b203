#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiScreen.h"

namespace platform {

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + _sizeDelta * (Vector2(1.0f, 1.0f) - _pivot);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += change * (Vector2(1.0f, 1.0f) - _pivot);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += change * _pivot;
}

void RectTransform::Stretch(const Vector2& min, const Vector2& max) {
    _anchorMin = min;
    _anchorMax = max;
    SetOffsetMin({0.0f, 0.0f});
    SetOffsetMax({0.0f, 0.0f});
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = CanvasSpaceRect().size;
    return {-size * _pivot, size};
}

Rect RectTransform::CanvasSpaceRect() const {
    if (!HasGameObject()) {
        return {_anchoredPosition - _sizeDelta * _pivot, _sizeDelta};
    }
    if (const Canvas* own = GetGameObject().GetComponent<Canvas>()) {
        return own->CanvasRect();
    }
    const Rect parent = ParentCanvasSpaceRect();
    const Vector2 regionMin = parent.position + parent.size * _anchorMin;
    const Vector2 regionMax = parent.position + parent.size * _anchorMax;
    const Vector2 size = (regionMax - regionMin) + _sizeDelta;
    const Vector2 reference = regionMin + (regionMax - regionMin) * _pivot;
    const Vector2 pivotPoint = reference + _anchoredPosition;
    return {pivotPoint - size * _pivot, size};
}

Rect RectTransform::ParentCanvasSpaceRect() const {
    // Plain objects between two rectangles pass the outer one through, so a
    // grouping object without a RectTransform does not break the layout.
    for (const GameObject* object = GetGameObject().Parent(); object != nullptr;
         object = object->Parent()) {
        if (const Canvas* canvas = object->GetComponent<Canvas>()) {
            return canvas->CanvasRect();
        }
        if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
            return rect->CanvasSpaceRect();
        }
    }
    return {Vector2(0.0f, 0.0f), UiScreen::Size() / ScaleFactor()};
}

Rect RectTransform::WorldRect() const { return CanvasSpaceRect().Scaled(ScaleFactor()); }

Vector2 RectTransform::Position() const {
    const Rect rect = CanvasSpaceRect();
    return (rect.position + rect.size * _pivot) * ScaleFactor();
}

void RectTransform::SetPosition(const Vector2& screenPixels) {
    _anchoredPosition += (screenPixels - Position()) / ScaleFactor();
}

Vector2 RectTransform::ScreenPointToLocalPoint(const Vector2& screenPixels) const {
    return screenPixels / ScaleFactor() - Position() / ScaleFactor();
}

Vector2 RectTransform::LocalPointToScreenPoint(const Vector2& localPoint) const {
    return Position() + localPoint * ScaleFactor();
}

Canvas* RectTransform::GetCanvas() const {
    return HasGameObject() ? GetGameObject().GetComponentInParent<Canvas>() : nullptr;
}

float RectTransform::ScaleFactor() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace platform
