#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/Rect.h"

#include <vector>

namespace platform {

class Graphic;
class World;

// The root of a UI tree. A screen canvas is an overlay drawn over the whole
// screen; everything under it is laid out in canvas units, which are screen
// pixels divided by the scale factor. Canvases with a higher sort order are
// drawn, and hit, above those with a lower one. A canvas always spans the
// whole screen, also when it sits under another canvas; it then only starts
// its own draw order.
//
// The scale follows the screen against a reference resolution (by default
// the portrait 1080x1920 the game's screens are laid out for): it matches the
// screen's width (`_matchWidthOrHeight` 0), its height (1, the default) or a
// blend of the two, times `_scaleFactor`; and the layout area is held to the
// reference size on the side the scale does not follow, centred (a
// letterbox), so a portrait layout shows whole on a landscape window. A zero
// reference resolution turns this off: `_scaleFactor` alone, the whole screen.
// A canvas with `_letterbox` off keeps the scale but lays out over the whole
// screen: for what must reach every edge, such as the aim area.
//
// A world canvas (`_worldSpace`) lies in its object's plane instead: its
// rectangle is its own RectTransform's size, centred on the object, one
// canvas unit per unit of the object's local space (scale the object to size
// it). It is drawn in the world and never hit by screen pointers.
class Canvas final : public Component {
public:
    static void Describe(TypeSchema<Canvas>& schema) {
        schema.Field("_scaleFactor", &Canvas::_scaleFactor)
            .Field("_sortOrder", &Canvas::_sortOrder)
            .Field("_referenceResolution", &Canvas::_referenceResolution)
            .Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
            .Field("_worldSpace", &Canvas::_worldSpace)
            .Field("_letterbox", &Canvas::_letterbox);
    }

    float ScaleFactor() const;
    // A factor that is not positive would fold the layout; it throws.
    void SetScaleFactor(float factor);
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // A zero size turns scaling with the screen off; negative sizes throw.
    void SetReferenceResolution(const Vector2& size, float matchWidthOrHeight);
    bool WorldSpace() const { return _worldSpace; }
    void SetWorldSpace(bool worldSpace) { _worldSpace = worldSpace; }
    bool Letterbox() const { return _letterbox; }
    void SetLetterbox(bool letterbox) { _letterbox = letterbox; }

    // The layout area in this canvas's units: the screen from its bottom-left
    // corner, the letterboxed part of it, or a world canvas's own rectangle.
    Rect CanvasRect() const;

private:
    bool ScalesWithScreen() const;

    float _scaleFactor = 1.0f;
    int _sortOrder = 0;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 1.0f;
    bool _worldSpace = false;
    bool _letterbox = true;
};

// Whether the canvas draws and takes pointer hits: alive, enabled and on an
// active object. The window and the event system both go by this.
bool IsLiveCanvas(const Canvas& canvas);

// The live canvases of the world in draw order, back to front: by sort order,
// then in tree order (scenes in load order). A canvas under an inactive
// object or a dead one is left out. Screen and world canvases alike.
void CollectCanvases(const World& world, std::vector<Canvas*>& drawOrder);

// The graphics a canvas draws itself, in draw order: parents before children,
// siblings in order. A nested live canvas draws its own subtree, so it is left
// out; graphics on inactive objects are left out. Disabled graphics are kept
// (callers decide: hit tests skip non-targets, drawing skips disabled ones).
void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& drawOrder);

}  // namespace platform
