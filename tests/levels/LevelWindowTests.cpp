#include "support/TempFolder.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

// The game itself, run under a virtual display on the shipped pack: a fresh
// store starts at level 1.
const std::filesystem::path Game = IRONROUTE_GAME;
const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;
const std::filesystem::path Suppressions = IRONROUTE_WINDOW_SUPPRESSIONS;

bool HaveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Rgb {
    int r, g, b;
};

TEST(LevelWindow, LevelOneShowsItsSkyAboveAndItsGroundBelow) {
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    testing_support::TempFolder folder;
    const std::filesystem::path png = folder.Path() / "shot.png";
    const std::filesystem::path log = folder.Path() / "log.txt";
    const std::string command = "LSAN_OPTIONS=suppressions='" + Suppressions.string() +
                                "' xvfb-run -a -s '-screen 0 1280x1280x24' '" + Game.string() + "' --content '" +
                                ContentPack.string() + "' --fresh --prefs '" + (folder.Path() / "prefs.db").string() +
                                "' --frames 120 --window 720x1280 --screenshot '" + png.string() + "' > '" +
                                log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find("Level started Level 1"), std::string::npos) << text;

    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(png.string().c_str(), &width, &height, &channels, 3), stbi_image_free);
    ASSERT_NE(pixels, nullptr) << text;
    ASSERT_EQ(width, 720);
    ASSERT_EQ(height, 1280);
    // (x, y) counted from the top-left, as the picture is stored.
    const auto at = [&](int x, int y) {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                 static_cast<std::size_t>(x)) * 3;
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
