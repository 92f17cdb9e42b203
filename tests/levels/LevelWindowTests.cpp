#include "support/PackWindow.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using testing_support::HaveVirtualDisplay;

struct Rgb {
    int r, g, b;
};

// The game itself, run on the shipped pack: a fresh store starts at level 1.
TEST(LevelWindow, LevelOneShowsItsSkyAboveAndItsGroundBelow) {
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    testing_support::TempFolder folder;
    const std::string command = testing_support::PackWindowCommand(folder, 120);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(folder / "log.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find("Level started Level 1"), std::string::npos) << text;

    const testing_support::Screenshot picture(folder / "shot.png");
    ASSERT_NE(picture.pixels, nullptr) << text;
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);
    const int width = picture.width;
    const int height = picture.height;
    const auto at = [&](int x, int y) {
        const unsigned char* p = picture.FromTop(x, y);
        return Rgb{p[0], p[1], p[2]};
    };

    std::set<int> colours;
    for (int y = 0; y < height; y += 8) {
        for (int x = 0; x < width; x += 8) {
            const Rgb p = at(x, y);
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    }
    EXPECT_GT(colours.size(), 20u) << "the picture is one flat colour";

    // The day sky fills the top, under the display's bars, and the grass a
    // good share of the lower half, around the road and whatever drives on it.
    const Rgb sky = at(40, 230);
    EXPECT_TRUE(sky.b > sky.r + 40 && sky.b > 150) << sky.r << " " << sky.g << " " << sky.b;
    int grass = 0;
    int samples = 0;
    for (int y = height / 2; y < height; y += 16) {
        for (int x = 0; x < width; x += 16) {
            const Rgb p = at(x, y);
            ++samples;
            grass += p.g > p.r + 20 && p.g > p.b + 20 ? 1 : 0;
        }
    }
    EXPECT_GE(grass * 10, samples) << grass << " of " << samples << " samples of the lower half are grass";
}

}  // namespace
