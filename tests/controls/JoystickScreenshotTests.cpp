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

using testing_support::HaveVirtualDisplay;

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // Brightness at screen point (x, y), counted from the bottom-left.
    int Brightness(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return p[0] + p[1] + p[2];
    }
};

// The game in a window, started by a tap on start and then held down at one
// point: the aim joystick's ring and knob are drawn around that point.
TEST(JoystickScreenshot, TheRingIsDrawnWhereTheFingerWentDown) {
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    testing_support::TempFolder folder;
    const int holdX = 220;
    const int holdY = 800;  // over the sky, clear of the vehicle below the horizon
    std::ofstream(folder / "input.json") << R"({"actions": [{"atMs": 3000, "click": "StartButton"},
        {"atMs": 4000, "hold": [)" << holdX << ", " << holdY << "]}]}";
    const std::filesystem::path png = folder / "shot.png";
    const std::string command = testing_support::UnderVirtualDisplay("1280x1440x24", "'" + Game.string() + "'") +
                                " --content '" +
                                ContentPack.string() + "' --fresh --prefs '" + (folder / "prefs.db").string() +
                                "' --input '" + (folder / "input.json").string() +
                                "' --frames 300 --window 720x1280 --screenshot '" + png.string() + "' > '" +
                                (folder / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_NE(picture.pixels, nullptr) << "no PNG was written";
    ASSERT_EQ(picture.width, 720);

    // The knob (light, mostly opaque) sits on the finger; the fainter ring
    // around it; outside the ring the world shows as before.
    const int knob = picture.Brightness(holdX, holdY);
    const int outsideLeft = picture.Brightness(holdX - 200, holdY);
    const int outsideRight = picture.Brightness(holdX + 200, holdY);
    EXPECT_GT(knob, outsideLeft + 120) << knob << " vs " << outsideLeft;
    EXPECT_GT(knob, outsideRight + 120) << knob << " vs " << outsideRight;
}

}  // namespace
