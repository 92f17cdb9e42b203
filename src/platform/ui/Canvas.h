#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

// The root of a UI tree: an overlay drawn over the whole screen. Everything
// under it is laid out in canvas units, which are screen pixels divided by
// the scale factor. Canvases with a higher sort order are drawn, and hit,
// above those with a lower one. A canvas always spans the whole screen, also
// when it sits under another canvas; it then only starts its own draw order.
class Canvas final : public Component {
public:
    static void Describe(TypeSchema<Canvas>& schema) {
        schema.Field("_scaleFactor", &Canvas::_scaleFactor).Field("_sortOrder", &Canvas::_sortOrder);
    }

    float ScaleFactor() const { return _scaleFactor; }
    // A factor that is not positive would fold the layout; it throws.
    void SetScaleFactor(float factor);
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // The screen in this canvas's units, from the bottom-left corner.
    Rect CanvasRect() const;

private:
    float _scaleFactor = 1.0f;
    int _sortOrder = 0;
};

}  // namespace platform
