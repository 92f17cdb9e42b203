#include "support/PackWindow.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <string>

namespace {

// Where the vehicle stands on a 720 x 1280 window seen from the rig's views
// behind the turret: left, top, right, bottom, in pixels from the top-left.
constexpr int VehicleBox[4] = {160, 900, 560, 1250};

using testing_support::HaveVirtualDisplay;
using testing_support::Screenshot;

// The share of the box's pixels that look like the vehicle's olive armour:
// green over red over blue, with blue well below.
double OliveShare(const Screenshot& picture, int left, int top, int right, int bottom) {
    int olive = 0;
    int all = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const unsigned char* p = picture.FromTop(x, y);
            olive += p[1] >= p[0] && p[0] > p[2] && p[1] - p[2] > 20 ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(olive) / all;
}

// The first level in a window, started by a tap on start: the camera rig on
// the vehicle's turret shows the vehicle's armour in the lower middle of the
// screen, and nowhere near as much of it at the top.
TEST(VehicleScreenshot, TheLevelShowsTheVehicleInItsArmourColour) {
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    testing_support::TempFolder folder;
    const std::string command = testing_support::PackWindowCommand(
        folder, 420, R"({"actions": [{"atMs": 3000, "click": "StartButton"}]})");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Screenshot picture(folder / "shot.png");
    ASSERT_NE(picture.pixels, nullptr) << "no PNG was written";
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);

    const double vehicle = OliveShare(picture, VehicleBox[0], VehicleBox[1], VehicleBox[2], VehicleBox[3]);
    const double sky = OliveShare(picture, 0, 200, 720, 600);
    EXPECT_GT(vehicle, 0.35) << "armour share in the vehicle's box";
    EXPECT_LT(sky, 0.05) << "armour share over the horizon";
}

}  // namespace
