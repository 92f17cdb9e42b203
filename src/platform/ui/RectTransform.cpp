/*
 * Works out the rectangle afresh on each call, so changes to anchors, parents or the canvas need
 * no update step. CanvasSpaceRect and ParentCanvasSpaceRect call each other up the hierarchy until
 * a canvas or the screen supplies a rectangle, and ScaleFactor turns the result into pixels. The
 * drawn methods then apply rotation and scale on top of WorldRect, without feeding back into the
 * layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiScreen.h"

namespace platform {

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + _sizeDelta * (Vector2(1.0f, 1.0f) - _pivot);
}

// With size 100, pivot 0.5 and anchored position 0 on one axis, the offsets are -50 and 50.
// Setting the minimum to -30 gives a change of 20: the size becomes 80 and the position 10, so the
// maximum is still 50.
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

// Each setter keeps the other offset, so the two may run in either order; size delta and anchored
// position both end at zero.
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
    // With no object there is no parent to measure, so the anchors are ignored.
    if (!HasGameObject()) {
        return {_anchoredPosition - _sizeDelta * _pivot, _sizeDelta};
    }
    // On a canvas's own object the canvas decides the rectangle, and the fields here are not used.
    if (const Canvas* own = GetGameObject().GetComponent<Canvas>()) {
        return own->CanvasRect();
    }
    const Rect parent = ParentCanvasSpaceRect();
    // On one axis, take a parent from 0 to 800, anchors 0.25 and 0.75, size delta 100, pivot 0.5
    // and anchored position 10. The region is 200 to 600, the size 500 and the pivot point 410, so
    // the rectangle runs from 160 to 660.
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
    // The distance is in pixels but the field is in canvas units: 30 pixels at scale factor 2 add
    // 15.
    _anchoredPosition += (screenPixels - Position()) / ScaleFactor();
}

Vector2 RectTransform::ScreenPointToLocalPoint(const Vector2& screenPixels) const {
    return screenPixels / ScaleFactor() - Position() / ScaleFactor();
}

Vector2 RectTransform::LocalPointToScreenPoint(const Vector2& localPoint) const {
    return Position() + localPoint * ScaleFactor();
}

ScreenAffine RectTransform::OwnDrawnTransform() const {
    if (!HasGameObject()) {
        return {};
    }
    const Transform& transform = GetGameObject().GetTransform();
    const Vector3 scale = transform.LocalScale();
    const Quaternion rotation = transform.LocalRotation();
    const Vector3 x = rotation * Vector3(scale.x, 0.0f, 0.0f);
    const Vector3 y = rotation * Vector3(0.0f, scale.y, 0.0f);
    ScreenAffine own{{x.x, x.y}, {y.x, y.y}, {0.0f, 0.0f}};
    // About the pivot: the pivot stays where the layout put it.
    const Vector2 pivot = Position();
    // Chosen so that Apply(pivot) gives the pivot back. At scale 2 without rotation, pivot (100,
    // 50) maps to (200, 100), and the offset (-100, -50) returns it.
    own.offset = pivot - own.ApplyToDirection(pivot);
    return own;
}

ScreenAffine RectTransform::DrawnTransform() const {
    if (HasGameObject() && GetGameObject().GetComponent<Canvas>() != nullptr) {
        return {};
    }
    ScreenAffine drawn = OwnDrawnTransform();
    if (!HasGameObject()) {
        return drawn;
    }
    for (const GameObject* object = GetGameObject().Parent(); object != nullptr; object = object->Parent()) {
        if (object->GetComponent<Canvas>() != nullptr) {
            break;
        }
        if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
            // Order matters: the inner map comes first, then each outer one.
            drawn = drawn.Then(rect->OwnDrawnTransform());
        }
    }
    return drawn;
}

std::array<Vector2, 4> RectTransform::DrawnCorners() const {
    const Rect rect = WorldRect();
    const ScreenAffine drawn = DrawnTransform();
    return {drawn.Apply(rect.Min()), drawn.Apply({rect.Max().x, rect.Min().y}), drawn.Apply(rect.Max()),
            drawn.Apply({rect.Min().x, rect.Max().y})};
}

bool RectTransform::DrawnContains(const Vector2& screenPixels) const {
    Vector2 laidOut;
    // Takes the point back to the layout instead of testing a turned shape. laidOut is set only if
    // Invert succeeds, so that test must come first.
    return DrawnTransform().Invert(screenPixels, laidOut) && WorldRect().Contains(laidOut);
}

Canvas* RectTransform::GetCanvas() const {
    return HasGameObject() ? GetGameObject().GetComponentInParent<Canvas>() : nullptr;
}

float RectTransform::ScaleFactor() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace platform
