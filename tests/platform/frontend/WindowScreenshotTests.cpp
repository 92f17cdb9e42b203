/*
 * Runs the built game as a separate process on a virtual display, has it save a picture, and
 * checks colours at chosen places. Some places are fixed pixels, others are found by projecting a
 * world position through a camera set up here like the scene's own. Both ways rely on a picture of
 * exactly 1280 by 720 pixels, so the tests check the size before reading pixels, and they skip
 * themselves where no virtual display is available.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/QuaternionMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace platform;

// The window tests run the game itself under a virtual display and read the
// picture it wrote.
const std::filesystem::path Game = IRONROUTE_GAME;
const std::filesystem::path Scene = std::filesystem::path(IRONROUTE_TEST_SOURCE_DIR) / "content";

using testing_support::HaveVirtualDisplay;
using testing_support::Screenshot;

// Waits for the game to finish, then loads the picture. Preferences, log and picture go into the
// caller's temporary folder, so runs do not share state. The single quotes keep paths with spaces
// in one piece.
Screenshot Shoot(const testing_support::TempFolder& folder, const std::string& size) {
    const std::filesystem::path png = folder.Path() / "shot.png";
    const std::string command =
        testing_support::UnderVirtualDisplay("1920x1280x24", "'" + Game.string() + "'") + " --content '" +
        Scene.string() + "' --prefs '" + (folder.Path() / "prefs.db").string() + "' --frames 12 --window " + size +
        " --screenshot '" + png.string() + "' > '" + (folder.Path() / "log.txt").string() + "' 2>&1";
    // An expectation rather than an assertion, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers check for missing pixels themselves.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Screenshot(png);
}

// The screen point the test scene's camera sees `world` at.
Vector3 SceneCameraSees(const Vector3& world) {
    testing_support::TestWorld test;
    // The screen size is global, so it is set to the picture's size for the projection and reset
    // only after the point has been computed.
    Screen::SetSize(1280, 720);
    GameObject& eye = test.Spawn("camera");
    // Pose and field of view have to match the camera in the content folder; if that camera moves,
    // the sampled points no longer lie on the objects.
    eye.GetTransform().SetPositionAndRotation({0, 5, -10}, Euler(20, 0, 0));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 50;
    const Vector3 screen = camera.WorldToScreenPoint(world);
    Screen::ResetSize();
    return screen;
}

TEST(WindowScreenshot, ShowsTheGroundTheRecipeVehicleAndTheUiOnTop) {
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    testing_support::TempFolder folder;
    const Screenshot picture = Shoot(folder, "1280x720");
    // Has to stop the test, as the pixel reads below need a picture.
    ASSERT_NE(picture.pixels, nullptr) << "no PNG was written";
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);

    std::set<int> colours;
    bool magenta = false;
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4) {
            const unsigned char* p = picture.FromBottom(x, y);
            // Packs red, green and blue into one number, so the set counts distinct colours. Every
            // fourth pixel each way gives 320 by 180 samples.
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            magenta = magenta || (p[0] > 200 && p[1] < 60 && p[2] > 200);
        }
    }
    EXPECT_GT(colours.size(), 20u) << "the picture is not one flat colour";
    EXPECT_FALSE(magenta) << "the switched-off canvas covering the screen is not drawn";

    // Where the scene's camera sees the hull, the picture is the armour's orange.
    const Vector3 hull = SceneCameraSees({0, 0.9f, -1.6f});
    int orange = 0;
    int samples = 0;
    for (int dy = -8; dy <= 8; dy += 4) {
        for (int dx = -30; dx <= 30; dx += 6) {
            const unsigned char* p = picture.FromBottom(static_cast<int>(hull.x) + dx, static_cast<int>(hull.y) + dy);
            ++samples;
            // Orange means strong red, clearly less green and still less blue: (200, 120, 40)
            // passes, while grey or plain yellow does not.
            orange += p[0] > 150 && p[0] > p[1] + 40 && p[1] > p[2] + 20 ? 1 : 0;
        }
    }
    // The grid has 5 rows of 11 points, 55 samples, and 55 * 9 / 10 rounds down to 49, so up to
    // six points may miss on edges or shading.
    EXPECT_GE(orange, samples * 9 / 10) << "the hull's box at (" << hull.x << ", " << hull.y << ")";

    // The ground below the vehicle is green grass; the sky above it blue.
    const unsigned char* grass = picture.FromBottom(100, 200);
    EXPECT_TRUE(grass[1] > grass[0] + 30 && grass[1] > grass[2] + 30);
    const unsigned char* sky = picture.FromBottom(100, 650);
    EXPECT_TRUE(sky[2] > sky[0] + 50);
    // The banner of the screen canvas is drawn over the world.
    const unsigned char* banner = picture.FromBottom(450, 700);
    EXPECT_TRUE(banner[0] < 70 && banner[1] < 70 && banner[2] < 80)
        << int(banner[0]) << " " << int(banner[1]) << " " << int(banner[2]);
}

// Crates share one mesh, each turned, stretched and painted its own way:
// every one shows its own colour where it stands.
TEST(WindowScreenshot, CopiesOfOneMeshKeepTheirOwnPlaceAndMaterial) {
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    testing_support::TempFolder folder;
    const Screenshot picture = Shoot(folder, "1280x720");
    ASSERT_NE(picture.pixels, nullptr) << "no PNG was written";
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);

    enum Hue { Red, Blue, Yellow };
    struct Crate {
        const char* name;
        Vector3 centre;
        Hue hue;
    };
    // Each centre must match where the scene places that crate. The lamp has the red crate's x and
    // height but stands 5 units deeper.
    for (const Crate& crate : {Crate{"red", {-4.5f, 0.6f, 1.0f}, Red}, Crate{"blue", {4.5f, 0.45f, 1.0f}, Blue},
                               Crate{"lamp", {-4.5f, 0.6f, 6.0f}, Yellow}}) {
        const Vector3 at = SceneCameraSees(crate.centre);
        int matching = 0;
        int samples = 0;
        for (int dy = -6; dy <= 6; dy += 3) {
            for (int dx = -6; dx <= 6; dx += 3) {
                const unsigned char* p = picture.FromBottom(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                const int r = p[0], g = p[1], b = p[2];
                ++samples;
                switch (crate.hue) {
                    case Red:
                        // Compares channels with each other rather than with fixed values, so
                        // light and shade on the crate matter less.
                        matching += r > g + 60 && r > b + 60 ? 1 : 0;
                        break;
                    case Blue:
                        matching += b > r + 60 && b > g + 40 ? 1 : 0;
                        break;
                    case Yellow:
                        matching += r > 180 && g > 180 && b < 80 ? 1 : 0;
                        break;
                }
            }
        }
        // All 25 points must match, so the patch is kept small enough to stay on one crate.
        EXPECT_EQ(matching, samples) << "the " << crate.name << " crate at (" << at.x << ", " << at.y << ")";
    }
}

}  // namespace
