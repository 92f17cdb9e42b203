#include "platform/ui/Canvas.h"

#include "platform/ui/UiScreen.h"

#include <stdexcept>
#include <string>

namespace platform {

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f)) {
        throw std::invalid_argument("canvas scale factor " + std::to_string(factor) +
                                    " must be greater than 0");
    }
    _scaleFactor = factor;
}

Rect Canvas::CanvasRect() const { return {Vector2(0.0f, 0.0f), UiScreen::Size() / _scaleFactor}; }

}  // namespace platform
