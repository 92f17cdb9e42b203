/*
 * Holds the picture size as one pair for the whole process. SetSize checks both values before
 * storing either, so a refused size such as 0x720 leaves the old one whole.
 */
#include "platform/render/Screen.h"

#include <stdexcept>
#include <string>

namespace platform {
namespace {

int screenWidth = Screen::DefaultWidth;
int screenHeight = Screen::DefaultHeight;

}  // namespace

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is not a picture size; pass at least 1x1 pixels");
    }
    screenWidth = width;
    screenHeight = height;
}

}  // namespace platform
