#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/Rect.h"

#include <array>

namespace platform {

class Canvas;

// The layout rectangle of a UI object, relative to its parent's rectangle.
// The anchors mark a region of the parent (0..1 on each axis); the rectangle
// is that region grown by sizeDelta, with its pivot placed at
// anchoredPosition from the anchors' reference point. All of it is in canvas
// units; the nearest Canvas above turns them into screen pixels (origin at
// the bottom-left, y up). The object's Transform plays no part in the layout;
// its rotation and scale turn and size what is drawn, about the pivot (see
// DrawnTransform), and the event system hits what is drawn.
class RectTransform final : public Component {
public:
    static void Describe(TypeSchema<RectTransform>& schema) {
        schema.Field("_anchorMin", &RectTransform::_anchorMin)
            .Field("_anchorMax", &RectTransform::_anchorMax)
            .Field("_pivot", &RectTransform::_pivot)
            .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
            .Field("_sizeDelta", &RectTransform::_sizeDelta);
    }

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor) { _anchorMin = anchor; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor) { _anchorMax = anchor; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot) { _pivot = pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vector2& position) { _anchoredPosition = position; }
    // How much larger the rectangle is than its anchor region.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& size) { _sizeDelta = size; }

    // Distances of the lower-left and upper-right corners from their anchors.
    // Setting one keeps the other corner where it is.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& offset);
    // Anchors at `min`/`max`, both offsets zero: the rectangle covers that
    // part of its parent exactly.
    void Stretch(const Vector2& min = {0.0f, 0.0f}, const Vector2& max = {1.0f, 1.0f});

    // The rectangle in canvas units, relative to its own pivot.
    Rect LocalRect() const;
    // The rectangle in canvas units from the screen's bottom-left corner.
    Rect CanvasSpaceRect() const;
    // The rectangle in screen pixels.
    Rect WorldRect() const;
    // The pivot in screen pixels; setting it moves the anchored position.
    Vector2 Position() const;
    void SetPosition(const Vector2& screenPixels);

    // A screen point as a point of LocalRect's space, and back.
    Vector2 ScreenPointToLocalPoint(const Vector2& screenPixels) const;
    Vector2 LocalPointToScreenPoint(const Vector2& localPoint) const;

    // How the laid-out rectangle (WorldRect) is drawn, in screen pixels: the
    // object's own rotation and scale about its pivot, then those of each
    // rectangle above it about theirs, up to its canvas. Only the turn about
    // the view axis and the x and y scales show; the canvas's own object
    // plays no part.
    ScreenAffine DrawnTransform() const;
    // WorldRect's corners as drawn: lower-left, lower-right, upper-right, upper-left.
    std::array<Vector2, 4> DrawnCorners() const;
    // Whether a screen point lies on the rectangle as drawn; never for a
    // rectangle scaled to nothing.
    bool DrawnContains(const Vector2& screenPixels) const;

    // The nearest canvas at or above this object; null outside any canvas.
    Canvas* GetCanvas() const;
    // The scale factor of that canvas, 1 outside any canvas.
    float ScaleFactor() const;

private:
    Rect ParentCanvasSpaceRect() const;
    // This object's own turn and scale about its pivot.
    ScreenAffine OwnDrawnTransform() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace platform
