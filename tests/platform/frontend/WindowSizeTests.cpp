/*
 * Checks reading a window size from text and fitting a portrait window into an area.
 */
#include "platform/frontend/WindowFrontend.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(WindowSize, ReadsWidthByHeightAndRefusesAnythingElse) {
    const auto portrait = ParseWindowSize("720x1280");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width, 720);
    EXPECT_EQ(portrait->height, 1280);
    EXPECT_TRUE(ParseWindowSize("1920X1080"));
    // Covers empty text, a missing side, zero, a negative number, an inner space, trailing text
    // and a side that is too large.
    for (const char* bad : {"", "720", "x1280", "720x", "0x100", "-5x100", "72 0x1280", "720x1280px", "99999x100"}) {
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
    }
}

TEST(WindowSize, AFittedWindowIsThePortraitThatFitsTheArea) {
    struct Case {
        int areaWidth, areaHeight, width, height;
    };
    // Sizes are 9:16, rounded down: 1000 high gives 562.5, so 562. An area 500 wide allows a
    // height of 888, which gives a width of 499.
    for (const Case& c : {Case{1920, 1000, 562, 1000}, Case{1280, 662, 372, 662}, Case{500, 2000, 499, 888},
                          Case{0, 0, 1, 1}}) {
        const WindowSize fitted = FitPortrait(c.areaWidth, c.areaHeight);
        EXPECT_EQ(fitted.width, c.width) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(fitted.height, c.height) << c.areaWidth << "x" << c.areaHeight;
        // An empty area still yields a 1 by 1 window, hence the lower limit of 1.
        EXPECT_LE(fitted.width, std::max(c.areaWidth, 1));
        EXPECT_LE(fitted.height, std::max(c.areaHeight, 1));
    }
}

}  // namespace
