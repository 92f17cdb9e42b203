/*
 * Plays the real game in a window and checks its screens twice over: the laid-out boxes read from
 * the world's objects, and the pixels of a captured frame read back from a PNG. The one test runs
 * its own executable again under a virtual display for each window size, with an environment
 * variable telling the child process to play the tour instead. The tour steps the game frame by
 * frame, moves it on with taps and fired signals, and waits for each screen before it is shot. Box
 * and picture must come from the same moment, so a check follows its shot without a frame in
 * between.
 */
#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "game/Signals.h"

#include "platform/content/ContentJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/frontend/WindowFrontend.h"
#include "platform/render/Camera.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Implementations::Game::GameplayResultSignal;
using Implementations::Game::GetRocketScreenSignal;

// Set in the copy of this test that runs under the virtual display: the window size to play at.
constexpr const char* SizeVariable = "IRONROUTE_SCREENS_WINDOW";
// Set to a folder to keep the pictures: screen_<name>_<size>.png.
constexpr const char* KeepVariable = "IRONROUTE_SCREENS_WINDOW_KEEP";

// The source pack is only read here. ScreenTour copies it into its own folder and edits the copy,
// and hands this path to the game beside the copy's.
const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

// The smallest label height that still reads, in pixels of the default
// 540x960 window (labels scale with the window's height).
constexpr float MinTextPixels = 12.0f;
// CheckScreen scales a label's drawn height to this window height before comparing it with
// MinTextPixels, so one limit serves windows of every height.
constexpr float DefaultWindowHeight = 960.0f;
// The least contrast a label keeps with what is drawn right around it.
constexpr double MinContrast = 4.5;

// Channels run from 0 to 255 but are held as int, so the differences taken in Distance can go
// negative without wrapping.
struct Colour {
    int r, g, b;
};

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white. A tolerance is therefore shared by the channels: (230, 57, 70) and (220, 67, 80) are 30
// apart, though no channel differs by more than 10.
int Distance(Colour a, Colour b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Relative luminance, 0 for black and 1 for white. The channels are sRGB-encoded, so each is made
// linear before weighting; weighting the raw bytes would give wrong contrast ratios.
double Luminance(Colour c) {
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the arguments does not matter, as the lighter one always goes on top. The ratio
// runs from 1 for equal luminances to 1.05 / 0.05 = 21 for white on black; white needs a
// background luminance of about 0.183 or less to reach 4.5.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Turns channels of 0 to 1 into bytes, rounding to nearest: 0.5 becomes 128. Alpha is dropped, so
// the result matches drawn pixels only for a nearly opaque colour, which is why CheckScreen tests
// a label's alpha separately.
Colour FromColor(const platform::Color& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// The window picture, read back from its PNG; y counted from the bottom, as the UI lays out.
class Picture {
public:
    // Asking for 3 channels makes the pixels packed RGB whatever the PNG holds; _channels receives
    // the file's own count and is not used for indexing. A failed load leaves the pointer null,
    // which Loaded reports.
    explicit Picture(const std::filesystem::path& png)
        : _pixels(stbi_load(png.string().c_str(), &_width, &_height, &_channels, 3),
                  stbi_image_free) {}
    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Needs a loaded picture, x in [0, width) and y in [0, height); the scanning methods clip to
    // these ranges before they call it. The PNG stores its top row first, so y is flipped: at
    // height 720, y 0 reads row 719 and y 719 reads row 0.
    Colour At(int x, int y) const {
        const unsigned char* p = _pixels.get() + (static_cast<std::size_t>(_height - 1 - y) *
                                                      static_cast<std::size_t>(_width) +
                                                  static_cast<std::size_t>(x)) *
                                                     3;
        return {p[0], p[1], p[2]};
    }
    // How many pixels of the rectangle (clipped to the picture) are near `colour`, and of how many.
    std::pair<int, int> CountNear(const platform::Rect& rect, Colour colour, int tolerance) const {
        // Rounding the low edges up and the high edges down keeps only pixels wholly inside the
        // rectangle. A span from 10.4 to 20.6 counts columns 11 to 19, so a half-covered edge does
        // not spoil the share of matching pixels. A rectangle outside the picture gives 0 of 0.
        const int x0 = std::max(0, static_cast<int>(std::ceil(rect.Min().x)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(rect.Min().y)));
        const int x1 = std::min(_width, static_cast<int>(std::floor(rect.Max().x)));
        const int y1 = std::min(_height, static_cast<int>(std::floor(rect.Max().y)));
        int near = 0;
        int all = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                ++all;
                near += Distance(At(x, y), colour) <= tolerance ? 1 : 0;
            }
        }
        return {near, all};
    }
    // The box around the pixels of the rectangle (clipped) that are near `colour`; empty when none are.
    platform::Rect BoundsNear(const platform::Rect& rect, Colour colour, int tolerance) const {
        // The box starts inside out, so the first matching pixel sets all four sides. x1 stays at
        // -1 when nothing matches, which is the test for an empty result below.
        int x0 = _width, y0 = _height, x1 = -1, y1 = -1;
        // Unlike CountNear, the low edges are cut down to whole pixels, so a partly covered first
        // row or column is searched too.
        for (int y = std::max(0, static_cast<int>(rect.Min().y)); y < std::min(_height, static_cast<int>(rect.Max().y)); ++y) {
            for (int x = std::max(0, static_cast<int>(rect.Min().x)); x < std::min(_width, static_cast<int>(rect.Max().x)); ++x) {
                if (Distance(At(x, y), colour) <= tolerance) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            return {};
        }
        // x1 and y1 are the last matching pixels themselves, hence the + 1: a match in column 10
        // alone is 1 wide.
        return {{static_cast<float>(x0), static_cast<float>(y0)},
                {static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)}};
    }
    // How a label's ink (its colour's pixels in `rect`) contrasts with the
    // pixels two steps out from it, past the blend of its edges: the median
    // of those contrasts. Nothing when no ink is found.
    std::optional<double> InkContrast(const platform::Rect& rect, Colour ink) const {
        // The search reaches 3 pixels past the box, as ink that touches the box's edge has its
        // surroundings outside it.
        const int x0 = std::max(0, static_cast<int>(rect.Min().x) - 3);
        const int y0 = std::max(0, static_cast<int>(rect.Min().y) - 3);
        const int x1 = std::min(_width, static_cast<int>(rect.Max().x) + 3);
        const int y1 = std::min(_height, static_cast<int>(rect.Max().y) + 3);
        // The range tests come first, so At is not called for the neighbours outside the area that
        // the loops below ask about.
        const auto isInk = [&](int x, int y) {
            return x >= x0 && y >= y0 && x < x1 && y < y1 && Distance(At(x, y), ink) <= 40;
        };
        // Whether any ink lies in the square of `reach` pixels around (x, y), corners included.
        const auto near = [&](int x, int y, int reach) {
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (isInk(x + dx, y + dy)) {
                        return true;
                    }
                }
            }
            return false;
        };
        // The ink counts with the label's own colour, not with the pixels found, which may be
        // slightly blended.
        const double inkLuminance = Luminance(ink);
        std::vector<double> contrasts;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Keeps the ring exactly two steps from the ink. For a stroke in column 10,
                // columns 9 and 11 are skipped as its blended edges, and columns 8 and 12 are
                // measured.
                if (!isInk(x, y) && !near(x, y, 1) && near(x, y, 2)) {
                    contrasts.push_back(Contrast(inkLuminance, Luminance(At(x, y))));
                }
            }
        }
        if (contrasts.empty()) {
            return std::nullopt;
        }
        // Only the middle element has to land in its place, so a full sort is not needed. With an
        // even count it is the upper of the two middle values: index 2 of 4. The median keeps a
        // few odd pixels nearby from deciding the result.
        std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 2),
                         contrasts.end());
        return contrasts[contrasts.size() / 2];
    }
    // Looks at every fourth pixel both ways, so the count is a lower bound. That is enough to tell
    // a drawn screen from a blank one.
    std::size_t DistinctColours() const {
        std::set<int> colours;
        for (int y = 0; y < _height; y += 4) {
            for (int x = 0; x < _width; x += 4) {
                const Colour c = At(x, y);
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        }
        return colours.size();
    }

private:
    // These must stay declared before _pixels. Members are initialised in declaration order, and
    // stbi_load writes the size through their addresses; were they declared after it, their = 0
    // would wipe the size again.
    int _width = 0;
    int _height = 0;
    int _channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> _pixels;
};

// A widget by its object's name, looked for under a shown object of the
// name `under` (a screen's root), so that the twin result screens' "button"s
// are told apart.
struct Widget {
    // The nearest name that tells widgets apart is enough; it need not be a root. {"Confirm",
    // "Label"} is the label under the confirm button.
    const char* under;
    const char* name;
};

// What one screen must show whole: every widget shown and inside the window,
// each label big enough to read and drawn in its box, the `apart` widgets
// (shown on the screen at once) clear of each other, and one opaque button
// found in the picture where its box is.
struct ScreenCase {
    // Also part of the picture's file name and the trace shown on a failure.
    const char* name;
    std::vector<Widget> widgets;
    std::vector<Widget> apart;
    Widget button;
};

// Boxes overlap only when they do so on both axes by more than half a unit, so neighbours that
// touch, or are off by a rounding error, pass. With one box ending at x 100, another starting at
// 99.6 is clear of it, while one starting at 99 is not.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    constexpr float Slack = 0.5f;
    return a.Min().x + Slack < b.Max().x && b.Min().x + Slack < a.Max().x &&
           a.Min().y + Slack < b.Max().y && b.Min().y + Slack < a.Max().y;
}

// Returns the first match that is active along with its parents, or null; a hidden object of the
// same name is passed over. The visitor has no way to end a walk, so once something is found it
// ignores the rest. Without `under`, the roots of all the world's scenes are searched in order.
platform::GameObject* FindShown(const platform::World& world, const char* name,
                                platform::GameObject* under = nullptr) {
    platform::GameObject* found = nullptr;
    const auto look = [&](platform::GameObject& object) {
        if (found == nullptr && object.Name() == name && object.ActiveInHierarchy()) {
            found = &object;
        }
    };
    if (under != nullptr) {
        under->VisitTree(look);
        return found;
    }
    for (const auto& scene : world.Scenes()) {
        for (std::size_t i = 0; i < scene->RootCount() && found == nullptr; ++i) {
            scene->Root(i).VisitTree(look);
        }
    }
    return found;
}

// The owner must be checked here: a null `under` passed on would mean the whole world, and a
// widget of that name on another screen would be taken for this one. Only the first shown owner is
// searched.
platform::GameObject* FindShown(const platform::World& world, const Widget& widget) {
    platform::GameObject* owner = FindShown(world, widget.under);
    return owner != nullptr ? FindShown(world, widget.name, owner) : nullptr;
}

// Edits the parsed scene in place, going down through each object's "children" list, so the picker
// is found at whatever depth it sits.
void ShowLevelPicker(platform::Json& objects) {
    for (platform::Json& object : objects) {
        if (object.value("id", "") == "cheatPanel") {
            object["active"] = true;
        }
        if (object.contains("children")) {
            ShowLevelPicker(object["children"]);
        }
    }
}

// The game itself in a window of the asked size, driven through its screens
// by pointer taps on their buttons and by the level results. It runs a copy
// of the shipped pack whose start screen opens with its level picker shown;
// without it the start screen hands over to the stored level at once and
// shows nothing.
class ScreenTour {
public:
    // The order matters: the types are registered and the edited scene is on disk before the game
    // is built and booted from the copy. Preferences go into the same folder, so each tour has its
    // own store.
    explicit ScreenTour(const platform::WindowSize& size)
        : _sizeName(std::to_string(size.width) + "x" + std::to_string(size.height)) {
        app::RegisterAllTypes();
        const std::filesystem::path content = _folder / "content";
        std::filesystem::copy(ContentPack, content, std::filesystem::copy_options::recursive);
        // The input stream is a temporary that closes at the end of this statement, so the file is
        // fully read before it is opened again for writing below.
        platform::Json first = platform::Json::parse(std::ifstream(content / "scenes/first.json"));
        ShowLevelPicker(first["objects"]);
        // This temporary stream is flushed and closed at the semicolon, so the game finds the
        // whole file.
        std::ofstream(content / "scenes/first.json") << first.dump(2);
        app::GameOptions options;
        options.content = content;
        options.prefs = _folder.Path() / "prefs.sqlite3";
        options.fresh = true;
        options.window.size = size;
        _game = std::make_unique<app::GameApp>(options, ContentPack);
        _game->Boot();
    }

    // Has to hold before Frames, Tap or Shoot is called, as these use the window without testing
    // for null. TourAt asserts it first.
    bool HasWindow() { return _game->Window() != nullptr; }
    platform::World& World() { return _game->World(); }

    // Each frame moves the game on by a fixed sixtieth of a second, however long it takes to run,
    // so frame counts are game time: 30 frames are half a second on a slow machine too.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _game->Window()->PumpEvents();
            _game->World().Tick(1.0f / 60.0f);
        }
    }

    // Tests before each frame, so a condition that already holds costs no frame, and once more
    // after the last one. The default limit is 30 seconds of game time.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 1800) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            Frames(1);
        }
        return condition();
    }

    bool Shown(const Widget& widget) { return FindShown(World(), widget) != nullptr; }
    bool Shown(const char* name) { return FindShown(World(), name) != nullptr; }

    // A tap in the middle of the widget, through the event system's hit-testing.
    void Tap(const Widget& widget) {
        // Looked up afresh for each tap, since a level change can replace the objects. A missing
        // widget fails the test but returns only from Tap; the tour then stops at its next wait.
        platform::GameObject* object = FindShown(World(), widget);
        ASSERT_NE(object, nullptr) << widget.name;
        const platform::Vector2 at =
            object->GetComponent<platform::RectTransform>()->WorldRect().Center();
        // Press and release use the same pointer id and the position measured before the press,
        // with a frame after each, so the game sees them in separate frames.
        _game->Events().PointerDown(1, at);
        Frames(1);
        _game->Events().PointerUp(1, at);
        Frames(1);
    }

    // Does nothing when no shown object has the name.
    void Close(const char* name) {
        if (platform::GameObject* object = FindShown(World(), name)) {
            object->SetActive(false);
        }
    }

    template <class Signal>
    void Fire(Signal signal) {
        _game->Project().Resolve<platform::SignalBus>().Fire(signal);
    }

    // The next frame as a picture.
    std::filesystem::path Shoot(const std::string& screen) {
        // The capture has to be requested before the frame that fills it, and its result read
        // after. Each shot therefore moves the game on by one frame, which counts in the timing of
        // the animations shot below.
        const std::filesystem::path png =
            _folder.Path() / ("screen_" + screen + "_" + _sizeName + ".png");
        _game->Window()->CaptureNextFrame(png);
        Frames(1);
        EXPECT_EQ(_game->Window()->CaptureWritten(), std::optional<bool>(true));
        // The folder must already exist, as copy_file does not create it.
        if (const char* keep = std::getenv(KeepVariable)) {
            std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return png;
    }

private:
    std::string _sizeName;
    // Declared before _game so that it is destroyed after it: the game's content and preferences
    // are still in place while it shuts down.
    testing_support::TempFolder _folder;
    std::unique_ptr<app::GameApp> _game;
};

// Missing objects and an unreadable picture end the check of this screen, while wrong sizes,
// colours and overlaps are collected, so one run can report several faults of a screen.
void CheckScreen(const platform::World& world, const ScreenCase& screen,
                 const std::filesystem::path& png) {
    const Picture picture(png);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(), 4u) << "the picture is one flat colour";
    const platform::Rect window{
        {0.0f, 0.0f}, {static_cast<float>(picture.Width()), static_cast<float>(picture.Height())}};
    for (const Widget& widget : screen.widgets) {
        SCOPED_TRACE(std::string(widget.under) + "/" + widget.name);
        const platform::GameObject* object = FindShown(world, widget);
        ASSERT_NE(object, nullptr) << "not shown";
        const auto* layout = object->GetComponent<platform::RectTransform>();
        ASSERT_NE(layout, nullptr);
        const platform::Rect box = layout->WorldRect();
        EXPECT_TRUE(box.size.x > 1.0f && box.size.y > 1.0f) << box.size.x << "x" << box.size.y;
        // Half a pixel of leeway on each side lets a widget lie flush with the window's edge
        // despite float rounding.
        EXPECT_TRUE(box.Min().x >= -0.5f && box.Min().y >= -0.5f &&
                    box.Max().x <= window.Max().x + 0.5f && box.Max().y <= window.Max().y + 0.5f)
            << "the box " << box.Min().x << "," << box.Min().y << " to " << box.Max().x << ","
            << box.Max().y << " leaves the " << window.size.x << "x" << window.size.y << " window";
        if (const auto* text = object->GetComponent<platform::Text>()) {
            // The size in this window's pixels, then scaled to the default height. In a 720 high
            // window a label 9 pixels high counts as 9 * 960 / 720 = 12 and just passes; one of 8
            // counts as 10.7 and fails.
            const float pixels = static_cast<float>(text->FontSize()) * layout->ScaleFactor();
            EXPECT_GE(pixels * DefaultWindowHeight / static_cast<float>(picture.Height()), MinTextPixels)
                << "\"" << text->GetText() << "\" is too small to read";
            EXPECT_GT(text->GetColor().a, 0.95f)
                << "\"" << text->GetText() << "\" is see-through: how it reads depends on what is behind";
            // The tolerance of 60 takes in some blended edge pixels, as thin strokes have few of
            // the pure colour. InkContrast is stricter and takes ink only within 40.
            const auto [inked, all] = picture.CountNear(box, FromColor(text->GetColor()), 60);
            EXPECT_GE(inked, 6) << "\"" << text->GetText() << "\" is not drawn in its box (of " << all
                                << " pixels)";
            const std::optional<double> contrast = picture.InkContrast(box, FromColor(text->GetColor()));
            ASSERT_TRUE(contrast.has_value()) << "\"" << text->GetText() << "\"";
            EXPECT_GE(*contrast, MinContrast) << "\"" << text->GetText() << "\" against what is around it";
        }
    }
    // Each pair is compared once: the start screen's 9 widgets make 36 pairs. A listed widget that
    // is not shown is a failure, not a pair to skip.
    for (std::size_t i = 0; i < screen.apart.size(); ++i) {
        for (std::size_t j = i + 1; j < screen.apart.size(); ++j) {
            const platform::GameObject* a = FindShown(world, screen.apart[i]);
            const platform::GameObject* b = FindShown(world, screen.apart[j]);
            ASSERT_TRUE(a != nullptr && b != nullptr)
                << screen.apart[i].name << ", " << screen.apart[j].name;
            EXPECT_FALSE(Overlap(a->GetComponent<platform::RectTransform>()->WorldRect(),
                                 b->GetComponent<platform::RectTransform>()->WorldRect()))
                << screen.apart[i].name << " overlaps " << screen.apart[j].name;
        }
    }
    const platform::GameObject* button = FindShown(world, screen.button);
    ASSERT_NE(button, nullptr) << screen.button.name << " is not shown";
    const auto* image = button->GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    const platform::Rect box = button->GetComponent<platform::RectTransform>()->WorldRect();
    // Half the box is enough, as a label drawn over the button hides some of its colour: a box of
    // 900 pixels needs 450.
    const auto [near, all] = picture.CountNear(box, FromColor(image->GetColor()), 30);
    EXPECT_GE(near * 2, all) << screen.button.name << ": " << near << " of " << all
                             << " pixels of its box have its colour";
}

// All six level buttons are checked for overlap, but only some for their own box and label. The
// label entries name the button as owner, because the buttons share the name "Label" for theirs.
const ScreenCase StartScreen{"start",
                             {{"Level Select", "Levels"},
                              {"Level Select", "Level Field"},
                              {"Level Select", "Confirm"},
                              {"Confirm", "Label"},
                              {"Level Select", "Level 1"},
                              {"Level 1", "Label"},
                              {"Level Select", "Level 3"},
                              {"Level Select", "Level 4"},
                              {"Level Select", "Level 6"},
                              {"Level 6", "Label"}},
                             {{"Level Select", "Levels"},
                              {"Level Select", "Level Field"},
                              {"Level Select", "Confirm"},
                              {"Level Select", "Level 1"},
                              {"Level Select", "Level 2"},
                              {"Level Select", "Level 3"},
                              {"Level Select", "Level 4"},
                              {"Level Select", "Level 5"},
                              {"Level Select", "Level 6"}},
                             {"Level Select", "Level 1"}};

// The apart list mixes the upgrade screen with parts of the HUD and the money panel, which show at
// the same time and so must not collide. It fits a level that offers all four upgrades; the tour
// checks it on the second one.
const ScreenCase UpgradeScreen{"upgrade",
                               {{"Upgrade Screen", "LevelLabel"},
                                {"Upgrade Screen", "HealthUpgrade"},
                                {"Upgrade Screen", "DamageUpgrade"},
                                {"Upgrade Screen", "FireRateUpgrade"},
                                {"Upgrade Screen", "OverheatLimitUpgrade"},
                                {"HealthUpgrade", "Title"},
                                {"HealthUpgrade", "Price"},
                                {"FireRateUpgrade", "Title"},
                                {"OverheatLimitUpgrade", "Title"},
                                {"Upgrade Screen", "StartButton"},
                                {"StartButton", "Label"},
                                {"Upgrade Screen", "Money"},
                                {"Level Canvas", "Money Panel"}},
                               {{"Upgrade Screen", "LevelLabel"},
                                {"Upgrade Screen", "Money"},
                                {"Upgrade Screen", "HealthUpgrade"},
                                {"Upgrade Screen", "DamageUpgrade"},
                                {"Upgrade Screen", "FireRateUpgrade"},
                                {"Upgrade Screen", "OverheatLimitUpgrade"},
                                {"Upgrade Screen", "StartButton"},
                                {"Level HUD", "Rocket"},
                                {"Level HUD", "Hold To Fire"},
                                {"Level HUD", "Route Progress"},
                                {"Level Canvas", "Money Panel"}},
                               {"Upgrade Screen", "StartButton"}};

// The bars' labels are checked as widgets but kept out of the apart list, where a label lying on
// its bar would count as an overlap. The last entry is a bar's fill, not something to tap:
// CheckScreen only needs a shown object with an Image whose colour covers at least half its box.
const ScreenCase HudScreen{"hud",
                           {{"Level HUD", "Health Bar"},
                            {"Level HUD", "Health Bar Label"},
                            {"Level HUD", "Heat Bar"},
                            {"Level HUD", "Heat Bar Label"},
                            {"Level HUD", "Route Progress"},
                            {"Level HUD", "Hold To Fire"},
                            {"Level Canvas", "Money Panel"}},
                           {{"Level HUD", "Health Bar"},
                            {"Level HUD", "Heat Bar"},
                            {"Level HUD", "Route Progress"},
                            {"Level HUD", "Hold To Fire"},
                            {"Level Canvas", "Money Panel"}},
                           {"Level HUD", "Health Bar Fill"}};

// buttonLabel is missing from the apart list because it belongs on top of the button.
const ScreenCase LoseScreen{
    "lose",
    {{"LoseScreen", "title"},
     {"LoseScreen", "coins"},
     {"LoseScreen", "button"},
     {"LoseScreen", "buttonLabel"}},
    {{"LoseScreen", "title"}, {"LoseScreen", "coins"}, {"LoseScreen", "button"}},
    {"LoseScreen", "button"}};

// Uses the same widget names as the lose screen; only the owner's name keeps the two apart in the
// search.
const ScreenCase WinScreen{
    "win",
    {{"WinScreen", "title"},
     {"WinScreen", "coins"},
     {"WinScreen", "button"},
     {"WinScreen", "buttonLabel"}},
    {{"WinScreen", "title"}, {"WinScreen", "coins"}, {"WinScreen", "button"}},
    {"WinScreen", "button"}};

// Here the picture's backing and the counter have to stay clear of each other as well as of the
// title and the button.
const ScreenCase RocketScreen{"rocket",
                              {{"GetRocketScreen", "title"},
                               {"GetRocketScreen", "rocketBack"},
                               {"GetRocketScreen", "counter"},
                               {"GetRocketScreen", "button"},
                               {"GetRocketScreen", "buttonLabel"}},
                              {{"GetRocketScreen", "title"},
                               {"GetRocketScreen", "rocketBack"},
                               {"GetRocketScreen", "counter"},
                               {"GetRocketScreen", "button"}},
                              {"GetRocketScreen", "button"}};

// The widths of the pixels near `colour` in each column of `box`, left to right.
std::vector<int> ColumnSpans(const Picture& picture, const platform::Rect& box, Colour colour) {
    // One entry per column, holding the number of matching pixels in it, so a gap inside a column
    // makes its entry smaller.
    std::vector<int> spans;
    for (int x = static_cast<int>(box.Min().x); x < static_cast<int>(box.Max().x); ++x) {
        // Starts on a whole pixel and is 1 wide, so CountNear's rounding keeps exactly this
        // column: from 7 to 8 is column 7.
        const platform::Rect column{{static_cast<float>(x), box.Min().y}, {1.0f, box.size.y}};
        spans.push_back(picture.CountNear(column, colour, 40).first);
    }
    return spans;
}

// What the level's display draws in play, read from the pictures: the
// reticle's shot kick draws it larger; the target marker on the left edge
// points left and shows whole; the heat warning stopped mid-flash and the
// reticle switched off mid-kill leave nothing behind.
void CheckDrawnDisplay(ScreenTour& tour) {
    using namespace Implementations::Game;
    const Colour white{255, 255, 255};
    tour.Fire(AimControllerSignal{true});
    tour.Frames(30);

    platform::GameObject* reticle = FindShown(tour.World(), "Reticle");
    ASSERT_NE(reticle, nullptr);
    const platform::Rect reticleBox = reticle->GetComponent<platform::RectTransform>()->WorldRect();
    // Twice the reticle's box about the same centre, so the enlarged reticle is not cut off by the
    // search area. A box 100 wide centred on 540 is searched from 440 to 640.
    const platform::Rect aroundReticle{reticleBox.Center() - reticleBox.size, reticleBox.size * 2.0f};
    const platform::Rect rest = Picture(tour.Shoot("reticle_rest")).BoundsNear(aroundReticle, white, 30);
    // The shot's own frame is the first after the signal, so the kick is measured at its start.
    tour.Fire(AimAnimationSignal{true});
    const platform::Rect kick = Picture(tour.Shoot("reticle_kick")).BoundsNear(aroundReticle, white, 30);
    // Stands before the ratios also because an undrawn reticle would make them divide by zero.
    ASSERT_GT(rest.size.x, 4.0f) << "no reticle drawn";
    EXPECT_NEAR(kick.size.x / rest.size.x, 1.2, 0.07) << "the shot kick scales the reticle up";
    EXPECT_NEAR(kick.size.y / rest.size.y, 1.2, 0.07);

    // The first fight's look target, moved far to the left of the view.
    platform::GameObject* pointer = FindShown(tour.World(), "Target Pointer");
    ASSERT_NE(pointer, nullptr);
    // The target is reached as a sibling of the pointer, through their shared parent.
    platform::GameObject* look = pointer->Parent() != nullptr ? pointer->Parent()->FindChild("Look") : nullptr;
    const platform::Camera* camera = platform::Camera::Main();
    ASSERT_TRUE(look != nullptr && camera != nullptr);
    const platform::Transform& eye = camera->GetGameObject().GetTransform();
    // 300 to the left and only 30 ahead puts the target about 84 degrees off the view direction:
    // still in front of the camera, but well past the left edge.
    look->GetTransform().SetPosition(eye.Position() - eye.Right() * 300.0f + eye.Forward() * 30.0f);
    tour.Frames(2);
    platform::GameObject* marker = FindShown(tour.World(), "Target Marker");
    ASSERT_NE(marker, nullptr) << "the marker shows for a target beyond the left edge";
    const Colour markerColour = FromColor(marker->GetComponent<platform::Image>()->GetColor());
    const Picture pointed(tour.Shoot("marker_left"));
    // Searching only the left quarter keeps similar colours elsewhere out of the arrow's bounds.
    // In a 1280 wide window that is the first 320 columns.
    const platform::Rect leftStrip{{0, 0}, {static_cast<float>(pointed.Width()) * 0.25f, static_cast<float>(pointed.Height())}};
    const platform::Rect arrow = pointed.BoundsNear(leftStrip, markerColour, 40);
    const platform::Vector2 laidOut = marker->GetComponent<platform::RectTransform>()->WorldRect().size;
    ASSERT_GT(arrow.size.x, 4.0f) << "no marker drawn on the left edge";
    // The bounds start on a whole column, so this asks for at least one clear column between the
    // arrow and the window's edge.
    EXPECT_GT(arrow.Min().x, 0.5f) << "the marker is cut off by the edge";
    // Drawn pointing up its arrow is 0.85 of its rectangle's height long; turned +90° that runs across.
    EXPECT_NEAR(arrow.size.x, 0.85f * laidOut.y, 0.15f * laidOut.y) << "turned: its length runs across";
    EXPECT_LT(arrow.size.y, arrow.size.x);
    const std::vector<int> spans = ColumnSpans(pointed, arrow, markerColour);
    // Compares the tallest column in the left third with the tallest in the right third. The arrow
    // is at least 5 columns wide by the assertion above, so neither third is empty.
    const int tipSide = *std::max_element(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(spans.size() / 3));
    const int tailSide = *std::max_element(spans.end() - static_cast<std::ptrdiff_t>(spans.size() / 3), spans.end());
    // Whole-number arithmetic: a tail of 9 gives 27 / 2 = 13, so the head must be at least 14.
    EXPECT_GT(tipSide, tailSide * 3 / 2) << "its head, the wide end, is on the left: it points left (+90°)";

    // Heat warning: flashing, then stopped mid-flash.
    platform::GameObject* heatBack = FindShown(tour.World(), "Heat Bar Back");
    ASSERT_NE(heatBack, nullptr);
    const platform::Rect heatBox = heatBack->GetComponent<platform::RectTransform>()->WorldRect();
    // A patch from 70 to 90 % of the bar's width and the middle 40 % of its height, away from the
    // borders and from the fill while the heat is low. In a bar of 460x30 it is 92x12, starting
    // 322 in.
    const platform::Rect pastFill{{heatBox.Min().x + heatBox.size.x * 0.7f, heatBox.Min().y + heatBox.size.y * 0.3f},
                                  {heatBox.size.x * 0.2f, heatBox.size.y * 0.4f}};
    const Colour barColour = FromColor(heatBack->GetComponent<platform::Image>()->GetColor());
    tour.Fire(OverheatUIAnimationSignal{true});
    // With the shot's own frame, the picture is taken 9 frames, or 0.15 seconds, into the flash.
    tour.Frames(8);
    const auto [flashing, flashAll] = Picture(tour.Shoot("heat_flash")).CountNear(pastFill, barColour, 30);
    EXPECT_LT(flashing * 2, flashAll) << "the warning tints the bar while it flashes";
    tour.Fire(OverheatUIAnimationSignal{false});
    const auto [plain, plainAll] = Picture(tour.Shoot("heat_stopped")).CountNear(pastFill, barColour, 30);
    // Every pixel must be back to the bar's colour one frame after the stop, so a tint that fades
    // out slowly fails as well.
    EXPECT_EQ(plain, plainAll) << "a stopped warning leaves no tint on the bar";

    // The kill mark, cut short as the first fight's tutorial lifts the aim
    // onto its dimming overlay and hands it back.
    const platform::Rect aroundMark{reticleBox.Center() - reticleBox.size * 0.5f, reticleBox.size};
    const Colour killRed{0xe6, 0x39, 0x46};
    tour.Fire(AimShotSignal{AimShotSignal::ShootResult::Kill, {}});
    // The shot is the sixth frame after the kill, and it must show the mark: otherwise finding no
    // red later would prove nothing.
    tour.Frames(5);
    EXPECT_GT(Picture(tour.Shoot("kill_mark")).CountNear(aroundMark, killRed, 40).first, 20) << "the kill mark shows";
    platform::GameObject* aim = reticle->Parent();
    ASSERT_NE(aim, nullptr);
    // The parent is switched off, not the reticle itself, so the reticle's own active flag is left
    // alone. The frames in between let the game run while it is hidden.
    aim->SetActive(false);
    tour.Frames(2);
    aim->SetActive(true);
    // Brings the reticle up again before the last picture, so that a mark left behind would be
    // drawn with it.
    tour.Fire(AimControllerSignal{true});
    tour.Frames(2);
    EXPECT_EQ(Picture(tour.Shoot("kill_mark_after")).CountNear(aroundMark, killRed, 40).first, 0)
        << "the kill mark stays on after the reticle was switched off mid-kill";
}

// Plays from the start screen to a level, its display, a loss, a retry, a
// win, the next level's upgrade screen and its rocket unlock, checking each
// screen's picture on the way.
void TourAt(const std::string& sizeText) {
    // An unreadable size gives no value and ends the test before a game is built.
    const std::optional<platform::WindowSize> size = platform::ParseWindowSize(sizeText);
    ASSERT_TRUE(size);
    ScreenTour tour(*size);
    ASSERT_TRUE(tour.HasWindow());

    // An assertion failing in CheckScreen returns only from there, so the tour goes on and the
    // later screens are still checked.
    const auto check = [&](const ScreenCase& screen) {
        SCOPED_TRACE(screen.name);
        CheckScreen(tour.World(), screen, tour.Shoot(screen.name));
    };
    // A start button shown while the loading screen is still up does not count as ready, so the
    // tap that follows is not made during loading.
    const auto upgradeUp = [&] {
        return tour.Shown({"Upgrade Screen", "StartButton"}) && !tour.Shown("LoadingScreen");
    };
    // Parts of the HUD show behind the upgrade screen too, so the start button must also be gone
    // before the level counts as begun.
    const auto hudUp = [&] {
        return tour.Shown({"Level HUD", "Health Bar"}) &&
               !tour.Shown({"Upgrade Screen", "StartButton"});
    };

    // This wait depends on the edit made to the first scene, without which the picker is not
    // shown.
    ASSERT_TRUE(tour.RunUntil([&] { return tour.Shown({"Level Select", "Level 1"}); }));
    tour.Frames(2);
    check(StartScreen);
    tour.Tap({"Level Select", "Level 1"});
    // The picker stays open under the level it loaded, for another pick; the
    // tour closes it, as the developer using it would, so that the level's
    // pictures show the level.
    tour.Close("Level Select");

    ASSERT_TRUE(tour.RunUntil(upgradeUp)) << "the level's upgrade screen did not come up";
    tour.Frames(30);
    tour.Tap({"Upgrade Screen", "StartButton"});
    ASSERT_TRUE(tour.RunUntil(hudUp)) << "the tap on start did not begin the level";
    tour.Frames(60);
    // The plain HUD is checked before CheckDrawnDisplay, which fires signals and moves a target
    // and so leaves the display changed.
    check(HudScreen);
    CheckDrawnDisplay(tour);

    // The result is fired directly instead of being played out: false ends the level as a loss,
    // true below as a win.
    tour.Fire(GameplayResultSignal{false});
    ASSERT_TRUE(tour.RunUntil([&] {
        return tour.Shown({"LoseScreen", "button"});
    })) << "no lose screen";
    check(LoseScreen);

    tour.Tap({"LoseScreen", "button"});
    // hudUp earlier required the start button to be gone, so this wait is for a newly shown one,
    // not for the old state.
    ASSERT_TRUE(tour.RunUntil(upgradeUp)) << "retry did not bring the level back";
    tour.Frames(30);
    tour.Tap({"Upgrade Screen", "StartButton"});
    ASSERT_TRUE(tour.RunUntil(hudUp));
    tour.Fire(GameplayResultSignal{true});
    ASSERT_TRUE(tour.RunUntil([&] {
        return tour.Shown({"WinScreen", "button"});
    })) << "no win screen";
    check(WinScreen);

    // The next level's upgrade screen offers the four upgrades (the first level's shows only
    // start).
    tour.Tap({"WinScreen", "button"});
    ASSERT_TRUE(tour.RunUntil(upgradeUp)) << "next did not load the next level";
    tour.Frames(60);
    check(UpgradeScreen);

    // The rocket launcher's unlock, as a level's route ends with it.
    tour.Tap({"Upgrade Screen", "StartButton"});
    ASSERT_TRUE(tour.RunUntil(hudUp));
    tour.Fire(GetRocketScreenSignal{});
    ASSERT_TRUE(tour.RunUntil([&] {
        return tour.Shown({"GetRocketScreen", "button"});
    })) << "no rocket screen";
    // Half a second for the screen to settle before its boxes and its picture are compared.
    tour.Frames(30);
    check(RocketScreen);
}

TEST(ScreenWindow, EveryScreenShowsWholeAndReadableInLandscapeAndPortraitWindows) {
    // The child process finds the variable set and plays the tour; without this branch it would
    // start further copies of itself.
    if (const char* size = std::getenv(SizeVariable)) {
        TourAt(size);
        return;
    }
    if (!testing_support::HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Two landscape sizes and a portrait one, each fitting the 1920x1280 virtual screen; the
    // portrait window uses its full height.
    for (const char* size : {"1280x720", "720x1280", "1920x1080"}) {
        SCOPED_TRACE(size);
        testing_support::TempFolder folder;
        // The variables before the command are set for the child alone. SDL's dummy audio driver
        // lets it run without a sound device, and the filter limits it to this suite, so other
        // tests in the executable do not run again.
        const std::string command =
            std::string(SizeVariable) + "=" + size + " SDL_AUDIODRIVER=dummy " +
            testing_support::UnderVirtualDisplay("1920x1280x24", "'" + self + "'") +
            " --gtest_filter=ScreenWindow.* > '" + (folder.Path() / "log.txt").string() + "' 2>&1";
        // Waits for the child to end, so its log is complete when it is read below.
        const int status = std::system(command.c_str());
        std::ifstream log(folder.Path() / "log.txt");
        const std::string text((std::istreambuf_iterator<char>(log)),
                               std::istreambuf_iterator<char>());
        // A failing tour gives a status other than 0, and its whole log becomes the message. As
        // this is not an assertion that returns, the remaining sizes still run.
        EXPECT_EQ(status, 0) << text;
    }
}

}  // namespace
