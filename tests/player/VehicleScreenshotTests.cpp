#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

const std::filesystem::path Game = IRONROUTE_GAME;
const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

// Where the vehicle stands on a 720 x 1280 window seen from the rig's views
// behind the turret: left, top, right, bottom, in pixels from the top-left.
constexpr int VehicleBox[4] = {160, 900, 560, 1250};

using testing_support::HaveVirtualDisplay;

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // The colour at screen point (x, y), counted from the top-left.
    const unsigned char* At(int x, int y) const {
        return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
    // The share of the box's pixels that look like the vehicle's olive armour:
    // green over red over blue, with blue well below.
    double OliveShare(int left, int top, int right, int bottom) const {
        int olive = 0;
        int all = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const unsigned char* p = At(x, y);
                olive += p[1] >= p[0] && p[0] > p[2] && p[1] - p[2] > 20 ? 1 : 0;
                ++all;
            }
        }
        return all == 0 ? 0.0 : static_cast<double>(olive) / all;
    }
};

// The first level in a window, started by a tap on start: the camera rig on
// the vehicle's turret shows the vehicle's armour in the lower middle of the
// screen, and nowhere near as much of it at the top.
TEST(VehicleScreenshot, TheLevelShowsTheVehicleInItsArmourColour) {
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    testing_support::TempFolder folder;
    std::ofstream(folder / "input.json") << R"({"actions": [{"atMs": 3000, "click": "StartButton"}]})";
    const std::filesystem::path png = folder / "shot.png";
    const std::string command = testing_support::UnderVirtualDisplay("1280x1440x24", "'" + Game.string() + "'") +
                                " --content '" +
                                ContentPack.string() + "' --fresh --prefs '" + (folder / "prefs.db").string() +
                                "' --input '" + (folder / "input.json").string() +
                                "' --frames 420 --window 720x1280 --screenshot '" + png.string() + "' > '" +
                                (folder / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_NE(picture.pixels, nullptr) << "no PNG was written";
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);

    const double vehicle = picture.OliveShare(VehicleBox[0], VehicleBox[1], VehicleBox[2], VehicleBox[3]);
    const double sky = picture.OliveShare(0, 200, 720, 600);
    EXPECT_GT(vehicle, 0.35) << "armour share in the vehicle's box";
    EXPECT_LT(sky, 0.05) << "armour share over the horizon";
}

}  // namespace
