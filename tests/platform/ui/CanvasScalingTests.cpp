#include "platform/ui/EventSystem.h"

#include "UiFixture.h"

#include <cmath>

namespace {

using namespace platform;
using ui_tests::UiFixture;

class CanvasScaling : public UiFixture {};

// The portrait screen layout, a full-canvas panel and a button at its
// bottom centre, on windows of several shapes.
TEST_F(CanvasScaling, APortraitLayoutShowsWholeOnEveryWindowShape) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& panel = test.Spawn("Panel", &canvas.GetGameObject()).AddComponent<RectTransform>();
    panel.Stretch();
    RectTransform& button = MakeRect(canvas.GetGameObject(), "Start", {340, 100}, {400, 120});
    struct Case {
        Vector2 screen;
        float scale;
        Rect panel;  // in screen pixels
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {{0, 0}, {1080, 1920}}},
        {{720, 1280}, 2.0f / 3.0f, {{0, 0}, {720, 1280}}},
        // Landscape: the height decides the scale, the sides are letterboxed.
        {{1280, 720}, 0.375f, {{437.5f, 0}, {405, 720}}},
        {{1920, 1080}, 0.5625f, {{656.25f, 0}, {607.5f, 1080}}},
    };
    for (const Case& c : cases) {
        UiScreen::SetSize(c.screen);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        const Rect shown = panel.WorldRect();
        EXPECT_NEAR(shown.position.x, c.panel.position.x, 1e-2f);
        EXPECT_NEAR(shown.size.x, c.panel.size.x, 1e-2f);
        EXPECT_NEAR(shown.size.y, c.panel.size.y, 1e-2f);
        const Rect start = button.WorldRect();
        EXPECT_GE(start.Min().x, 0);
        EXPECT_LE(start.Max().x, c.screen.x) << "the button is inside the window";
        EXPECT_NEAR(start.Center().x, c.screen.x * 0.5f, 1e-2f) << "and in the middle";
    }
    // Matching the width instead holds the height to the reference.
    canvas.SetReferenceResolution({1080, 1920}, 0);
    UiScreen::SetSize({1080, 2400});
    EXPECT_NEAR(canvas.ScaleFactor(), 1.0f, 1e-5f);
    EXPECT_NEAR(panel.WorldRect().position.y, 240, 1e-2f);
    EXPECT_THROW(canvas.SetReferenceResolution({-1, 5}, 0), std::invalid_argument);

    // Without the letterbox the layout reaches every edge at the same scale.
    canvas.SetReferenceResolution({1080, 1920}, 1);
    canvas.SetLetterbox(false);
    UiScreen::SetSize({1280, 720});
    EXPECT_NEAR(canvas.ScaleFactor(), 0.375f, 1e-5f);
    EXPECT_NEAR(panel.WorldRect().position.x, 0, 1e-2f);
    EXPECT_NEAR(panel.WorldRect().size.x, 1280, 1e-2f);
    EXPECT_NEAR(panel.WorldRect().size.y, 720, 1e-2f);
}

// What the window draws is what the event system hits: a canvas switched off
// is neither, and a nested one switched off hands its graphics to its parent.
TEST_F(CanvasScaling, DrawingAndHitTestingShareOneRuleForLiveCanvases) {
    Canvas& shown = MakeCanvas("Shown");
    Image& backdrop = MakeImage(shown.GetGameObject(), "Backdrop", {0, 0}, {1080, 1920});
    Canvas& off = MakeCanvas("Off", 10);
    Image& cover = MakeImage(off.GetGameObject(), "Cover", {0, 0}, {1080, 1920});
    off.SetEnabled(false);
    GameObject& nestedObject = test.Spawn("Nested", &shown.GetGameObject());
    Canvas& nested = nestedObject.AddComponent<Canvas>();
    Image& badge = MakeImage(nestedObject, "Badge", {10, 10}, {50, 50});
    nested.SetEnabled(false);
    GameObject& world = test.Spawn("Health bar");
    world.AddComponent<Canvas>().SetWorldSpace(true);
    MakeImage(world, "Fill", {-50, -50}, {100, 100});

    std::vector<Canvas*> canvases;
    CollectCanvases(test.world, canvases);
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0], &shown);
    EXPECT_TRUE(canvases[1]->WorldSpace());
    std::vector<Graphic*> graphics;
    CollectGraphics(shown, graphics);
    EXPECT_EQ(graphics, (std::vector<Graphic*>{&backdrop, &badge}));

    EventSystem events(test.world);
    EXPECT_EQ(events.RaycastAll({20, 20}), (std::vector<Graphic*>{&badge, &backdrop}))
        << "the switched-off cover and the world canvas take no hits";
    (void)cover;
}

}  // namespace
