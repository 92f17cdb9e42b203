#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "game/Signals.h"

#include "platform/content/ContentJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/frontend/WindowFrontend.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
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

const std::filesystem::path ContentPack = IRONROUTE_SOURCE_CONTENT_DIR;

// The smallest label height, in window pixels, that still reads.
constexpr float MinTextPixels = 10.0f;

struct Colour {
    int r, g, b;
};

int Distance(Colour a, Colour b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

Colour FromColor(const platform::Color& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// The window picture, read back from its PNG; y counted from the bottom, as the UI lays out.
class Picture {
public:
    explicit Picture(const std::filesystem::path& png)
        : _pixels(stbi_load(png.string().c_str(), &_width, &_height, &_channels, 3),
                  stbi_image_free) {}
    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Colour At(int x, int y) const {
        const unsigned char* p = _pixels.get() + (static_cast<std::size_t>(_height - 1 - y) *
                                                      static_cast<std::size_t>(_width) +
                                                  static_cast<std::size_t>(x)) *
                                                     3;
        return {p[0], p[1], p[2]};
    }
    // How many pixels of the rectangle (clipped to the picture) are near `colour`, and of how many.
    std::pair<int, int> CountNear(const platform::Rect& rect, Colour colour, int tolerance) const {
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
    int _width = 0;
    int _height = 0;
    int _channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> _pixels;
};

// A widget by its object's name, looked for under a shown object of the
// name `under` (a screen's root), so that the twin result screens' "button"s
// are told apart.
struct Widget {
    const char* under;
    const char* name;
};

// What one screen must show whole: every widget shown and inside the window,
// each label big enough to read and drawn in its box, the `apart` widgets
// (shown on the screen at once) clear of each other, and one opaque button
// found in the picture where its box is.
struct ScreenCase {
    const char* name;
    std::vector<Widget> widgets;
    std::vector<Widget> apart;
    Widget button;
};

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    constexpr float Slack = 0.5f;
    return a.Min().x + Slack < b.Max().x && b.Min().x + Slack < a.Max().x &&
           a.Min().y + Slack < b.Max().y && b.Min().y + Slack < a.Max().y;
}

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

platform::GameObject* FindShown(const platform::World& world, const Widget& widget) {
    platform::GameObject* owner = FindShown(world, widget.under);
    return owner != nullptr ? FindShown(world, widget.name, owner) : nullptr;
}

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
    explicit ScreenTour(const platform::WindowSize& size)
        : _sizeName(std::to_string(size.width) + "x" + std::to_string(size.height)) {
        app::RegisterAllTypes();
        const std::filesystem::path content = _folder / "content";
        std::filesystem::copy(ContentPack, content, std::filesystem::copy_options::recursive);
        platform::Json first = platform::Json::parse(std::ifstream(content / "scenes/first.json"));
        ShowLevelPicker(first["objects"]);
        std::ofstream(content / "scenes/first.json") << first.dump(2);
        app::GameOptions options;
        options.content = content;
        options.prefs = _folder.Path() / "prefs.sqlite3";
        options.fresh = true;
        options.window.size = size;
        _game = std::make_unique<app::GameApp>(options, ContentPack);
        _game->Boot();
    }

    bool HasWindow() { return _game->Window() != nullptr; }
    platform::World& World() { return _game->World(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _game->Window()->PumpEvents();
            _game->World().Tick(1.0f / 60.0f);
        }
    }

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
        platform::GameObject* object = FindShown(World(), widget);
        ASSERT_NE(object, nullptr) << widget.name;
        const platform::Vector2 at =
            object->GetComponent<platform::RectTransform>()->WorldRect().Center();
        _game->Events().PointerDown(1, at);
        Frames(1);
        _game->Events().PointerUp(1, at);
        Frames(1);
    }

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
        const std::filesystem::path png =
            _folder.Path() / ("screen_" + screen + "_" + _sizeName + ".png");
        _game->Window()->CaptureNextFrame(png);
        Frames(1);
        EXPECT_EQ(_game->Window()->CaptureWritten(), std::optional<bool>(true));
        if (const char* keep = std::getenv(KeepVariable)) {
            std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return png;
    }

private:
    std::string _sizeName;
    testing_support::TempFolder _folder;
    std::unique_ptr<app::GameApp> _game;
};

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
        EXPECT_TRUE(box.Min().x >= -0.5f && box.Min().y >= -0.5f &&
                    box.Max().x <= window.Max().x + 0.5f && box.Max().y <= window.Max().y + 0.5f)
            << "the box " << box.Min().x << "," << box.Min().y << " to " << box.Max().x << ","
            << box.Max().y << " leaves the " << window.size.x << "x" << window.size.y << " window";
        if (const auto* text = object->GetComponent<platform::Text>()) {
            const float pixels = static_cast<float>(text->FontSize()) * layout->ScaleFactor();
            EXPECT_GE(pixels, MinTextPixels)
                << "\"" << text->GetText() << "\" is too small to read";
            if (text->GetColor().a >
                0.95f) {  // a see-through label's colour depends on what is behind
                const auto [inked, all] = picture.CountNear(box, FromColor(text->GetColor()), 60);
                EXPECT_GE(inked, 6) << "\"" << text->GetText() << "\" is not drawn in its box (of "
                                    << all << " pixels)";
            }
        }
    }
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
    const auto [near, all] = picture.CountNear(box, FromColor(image->GetColor()), 30);
    EXPECT_GE(near * 2, all) << screen.button.name << ": " << near << " of " << all
                             << " pixels of its box have its colour";
}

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

const ScreenCase LoseScreen{
    "lose",
    {{"LoseScreen", "title"},
     {"LoseScreen", "coins"},
     {"LoseScreen", "button"},
     {"LoseScreen", "buttonLabel"}},
    {{"LoseScreen", "title"}, {"LoseScreen", "coins"}, {"LoseScreen", "button"}},
    {"LoseScreen", "button"}};

const ScreenCase WinScreen{
    "win",
    {{"WinScreen", "title"},
     {"WinScreen", "coins"},
     {"WinScreen", "button"},
     {"WinScreen", "buttonLabel"}},
    {{"WinScreen", "title"}, {"WinScreen", "coins"}, {"WinScreen", "button"}},
    {"WinScreen", "button"}};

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

// Plays from the start screen to a level, its display, a loss, a retry, a
// win, the next level's upgrade screen and its rocket unlock, checking each
// screen's picture on the way.
void TourAt(const std::string& sizeText) {
    const std::optional<platform::WindowSize> size = platform::ParseWindowSize(sizeText);
    ASSERT_TRUE(size);
    ScreenTour tour(*size);
    ASSERT_TRUE(tour.HasWindow());

    const auto check = [&](const ScreenCase& screen) {
        SCOPED_TRACE(screen.name);
        CheckScreen(tour.World(), screen, tour.Shoot(screen.name));
    };
    const auto upgradeUp = [&] {
        return tour.Shown({"Upgrade Screen", "StartButton"}) && !tour.Shown("LoadingScreen");
    };
    const auto hudUp = [&] {
        return tour.Shown({"Level HUD", "Health Bar"}) &&
               !tour.Shown({"Upgrade Screen", "StartButton"});
    };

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
    check(HudScreen);

    tour.Fire(GameplayResultSignal{false});
    ASSERT_TRUE(tour.RunUntil([&] {
        return tour.Shown({"LoseScreen", "button"});
    })) << "no lose screen";
    check(LoseScreen);

    tour.Tap({"LoseScreen", "button"});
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
    tour.Frames(30);
    check(RocketScreen);
}

TEST(ScreenWindow, EveryScreenShowsWholeAndReadableInLandscapeAndPortraitWindows) {
    if (const char* size = std::getenv(SizeVariable)) {
        TourAt(size);
        return;
    }
    if (!testing_support::HaveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const char* size : {"1280x720", "720x1280", "1920x1080"}) {
        SCOPED_TRACE(size);
        testing_support::TempFolder folder;
        const std::string command =
            std::string(SizeVariable) + "=" + size + " SDL_AUDIODRIVER=dummy " +
            testing_support::UnderVirtualDisplay("1920x1280x24", "'" + self + "'") +
            " --gtest_filter=ScreenWindow.* > '" + (folder.Path() / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream log(folder.Path() / "log.txt");
        const std::string text((std::istreambuf_iterator<char>(log)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(status, 0) << text;
    }
}

}  // namespace
