#include "ui/HudStage.h"

#include "game/Signals.h"

#include "platform/frontend/WindowFrontend.h"
#include "platform/ui/EventSystem.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Implementations::Game;

constexpr const char* HudGuid = "7e07def3897e4503aea021e3db6d63f5";
// Set in the copy of this test that runs under the virtual display: the window size to draw at.
constexpr const char* SizeVariable = "IRONROUTE_HUD_WINDOW";

using testing_support::HaveVirtualDisplay;

struct Colour {
    int r, g, b;
};

// A level's canvas as the level scenes author it, holding the shipped display.
std::string DisplayScene() {
    return std::string(R"({"objects": [{"id": "canvas", "name": "Level Canvas", "components": [{"type": "Canvas"},
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}],
        "children": [{"template": ")") + HudGuid + R"("}]}]})";
}

// The window picture, read back from its PNG.
class Picture {
public:
    explicit Picture(const std::filesystem::path& png)
        : _pixels(stbi_load(png.string().c_str(), &_width, &_height, &_channels, 3), stbi_image_free) {}
    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixel at (x, y) from the bottom-left corner.
    Colour At(int x, int y) const {
        const unsigned char* p = _pixels.get() + (static_cast<std::size_t>(_height - 1 - y) * static_cast<std::size_t>(_width) +
                                                  static_cast<std::size_t>(x)) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    int _width = 0;
    int _height = 0;
    int _channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> _pixels;
};

// Where a point of the portrait 1080x1920 layout lands in a window: the
// canvas follows the window's height and centres the layout (letterbox).
struct Layout {
    float scale;
    float left;
    Layout(int width, int height)
        : scale(static_cast<float>(height) / 1920.0f), left((static_cast<float>(width) - 1080.0f * scale) * 0.5f) {}
    // x from the layout's left edge, y from its top edge, in layout units.
    std::pair<int, int> FromTop(float x, float y) const {
        return {static_cast<int>(left + x * scale), static_cast<int>((1920.0f - y) * scale)};
    }
    std::pair<int, int> FromBottom(float x, float y) const {
        return {static_cast<int>(left + x * scale), static_cast<int>(y * scale)};
    }
};

void ExpectColour(const Picture& picture, std::pair<int, int> at, Colour expected, const char* what) {
    const Colour seen = picture.At(at.first, at.second);
    const int off = std::abs(seen.r - expected.r) + std::abs(seen.g - expected.g) + std::abs(seen.b - expected.b);
    EXPECT_LT(off, 45) << what << " at " << at.first << "," << at.second << ": " << seen.r << " " << seen.g << " "
                       << seen.b;
}

// Draws the display in a window of the asked size, in the middle of a level
// (80 % health, the gun at 30 % heat, half the route, the rocket ready, the
// reticle up), and checks each element's colour inside its expected box.
void DrawAndCheck(const std::string& size) {
    hud_testing::HudStage stage(std::map<std::string, std::string>{{"display", DisplayScene()}});
    platform::EventSystem events(stage.world.world);
    platform::WindowOptions options;
    options.size = platform::ParseWindowSize(size);
    ASSERT_TRUE(options.size);
    platform::WindowFrontend window(stage.world.world, events, options);
    stage.Save().SaveForceParameter("CurrentLevel", 2);
    stage.Load("display");
    for (const auto& signal : {HealthCounterSignal{300}, HealthCounterSignal{240}}) {
        stage.bus.Fire(signal);
    }
    stage.bus.Fire(OverheatUISignal{150});
    stage.bus.Fire(OverheatUISignal{45});
    stage.bus.Fire(PathCounterSignal{0.5f});
    stage.bus.Fire(TimerRocketLauncherSignal{0});
    stage.bus.Fire(AimControllerSignal{true});

    testing_support::TempFolder folder;
    const std::filesystem::path png = folder.Path() / "hud.png";
    window.PumpEvents();
    window.CaptureNextFrame(png);
    stage.world.Frames(2);
    ASSERT_EQ(window.CaptureWritten(), std::optional<bool>(true));
    if (const char* keep = std::getenv("IRONROUTE_HUD_WINDOW_KEEP")) {
        // To look at the picture: the folder it is copied into.
        std::filesystem::copy_file(png, std::filesystem::path(keep) / ("hud_" + size + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const Picture picture(png);
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.Width(), options.size->width);
    ASSERT_EQ(picture.Height(), options.size->height);

    const Layout layout(picture.Width(), picture.Height());
    // The health bar, top left: 460x48 at (40, 40), its fill inset by 4 and 80 % long.
    ExpectColour(picture, layout.FromTop(44 + 0.4f * 452, 64), {0x57, 0xcc, 0x99}, "health fill");
    ExpectColour(picture, layout.FromTop(44 + 0.95f * 452, 64), {0x1d, 0x22, 0x28}, "health bar past the fill");
    // The heat bar below it: 460x30 at (40, 104), 30 % heat in the cool colour (sampled past its label).
    ExpectColour(picture, layout.FromTop(44 + 0.28f * 452, 119), {0x4c, 0xc9, 0xf0}, "heat fill");
    ExpectColour(picture, layout.FromTop(44 + 0.6f * 452, 119), {0x1d, 0x22, 0x28}, "heat bar past the fill");
    // Route progress across the top at y 160, half driven, with level 2's marks at 30, 60 and 90 %.
    ExpectColour(picture, layout.FromTop(43 + 0.25f * 994, 173), {0xad, 0xb5, 0xbd}, "route fill");
    ExpectColour(picture, layout.FromTop(40 + 0.6f * 1000, 173), {0xff, 0xd1, 0x66}, "second fight-spot mark");
    ExpectColour(picture, layout.FromTop(40 + 0.75f * 1000, 173), {0x1d, 0x22, 0x28}, "route past the fill");
    // The rocket button, bottom right: 230x230 with its corner 50 in and 240 up; ready, so uncovered.
    ExpectColour(picture, layout.FromBottom(830, 270), {0xf3, 0x72, 0x2c}, "ready rocket button");
    // The reticle in the middle: its top tick.
    ExpectColour(picture, layout.FromBottom(540, 998), {0xff, 0xff, 0xff}, "reticle");
}

TEST(HudWindow, DrawsEveryElementAtItsBoxInLandscapeAndPortraitWindows) {
    if (const char* size = std::getenv(SizeVariable)) {
        DrawAndCheck(size);
        return;
    }
    if (!HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const char* size : {"1280x720", "720x1280", "1920x1080"}) {
        SCOPED_TRACE(size);
        testing_support::TempFolder folder;
        const std::string command = std::string(SizeVariable) + "=" + size + " " +
                                    testing_support::UnderVirtualDisplay("1920x1280x24", "'" + self + "'") +
                                    " --gtest_filter=HudWindow.* > '" + (folder.Path() / "log.txt").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream log(folder.Path() / "log.txt");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_EQ(status, 0) << text;
    }
}

}  // namespace
