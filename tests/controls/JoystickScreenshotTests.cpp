#include "support/PackWindow.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <string>

namespace {

using testing_support::HaveVirtualDisplay;

// Brightness at screen point (x, y), counted from the bottom-left.
int Brightness(const testing_support::Screenshot& picture, int x, int y) {
    const unsigned char* p = picture.FromBottom(x, y);
    return p[0] + p[1] + p[2];
}

// The game in a window, started by a tap on start and then held down at one
// point: the aim joystick's ring and knob are drawn around that point.
TEST(JoystickScreenshot, TheRingIsDrawnWhereTheFingerWentDown) {
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    testing_support::TempFolder folder;
    const int holdX = 220;
    const int holdY = 800;  // over the sky, clear of the vehicle below the horizon
    const std::string command = testing_support::PackWindowCommand(
        folder, 300,
        R"({"actions": [{"atMs": 3000, "click": "StartButton"},
        {"atMs": 4000, "hold": [)" + std::to_string(holdX) + ", " + std::to_string(holdY) + "]}]}");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const testing_support::Screenshot picture(folder / "shot.png");
    ASSERT_NE(picture.pixels, nullptr) << "no PNG was written";
    ASSERT_EQ(picture.width, 720);

    // The knob (light, mostly opaque) sits on the finger; the fainter ring
    // around it; outside the ring the world shows as before.
    const int knob = Brightness(picture, holdX, holdY);
    const int outsideLeft = Brightness(picture, holdX - 200, holdY);
    const int outsideRight = Brightness(picture, holdX + 200, holdY);
    EXPECT_GT(knob, outsideLeft + 120) << knob << " vs " << outsideLeft;
    EXPECT_GT(knob, outsideRight + 120) << knob << " vs " << outsideRight;
}

}  // namespace
