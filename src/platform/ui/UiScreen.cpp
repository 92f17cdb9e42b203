/*
 * Holds the one screen size shared by the whole program, replaced only by a size that passes the
 * check.
 */
#include "platform/ui/UiScreen.h"

#include <stdexcept>
#include <string>

namespace platform {
namespace {

Vector2 screenSize = UiScreen::DefaultSize;

}  // namespace

Vector2 UiScreen::Size() { return screenSize; }

void UiScreen::SetSize(const Vector2& pixels) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
        throw std::invalid_argument("screen size " + std::to_string(pixels.x) + "x" +
                                    std::to_string(pixels.y) +
                                    " is not a display size; pass at least 1x1 pixels");
    }
    screenSize = pixels;
}

}  // namespace platform
