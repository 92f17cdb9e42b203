#include "platform/ui/RectTransform.h"

#include "UiFixture.h"

namespace ui_tests {
namespace {

using platform::Rect;
using platform::Vector2;

void ExpectRect(const Rect& actual, Vector2 min, Vector2 size) {
    EXPECT_FLOAT_EQ(actual.position.x, min.x);
    EXPECT_FLOAT_EQ(actual.position.y, min.y);
    EXPECT_FLOAT_EQ(actual.size.x, size.x);
    EXPECT_FLOAT_EQ(actual.size.y, size.y);
}

using RectTransformLayout = UiFixture;

TEST_F(RectTransformLayout, CentreAnchoredRectScalesWithCanvas) {
    platform::Canvas& canvas = MakeCanvas("Canvas", 0, 2.0f);
    auto& rect = test.Spawn("Box", &canvas.GetGameObject()).AddComponent<platform::RectTransform>();
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({10, 20});

    // The 1080x1920 screen is 540x960 canvas units; the box sits 10,20 units
    // right of and above the centre and is twice its size in pixels.
    ExpectRect(rect.CanvasSpaceRect(), {230, 475}, {100, 50});
    ExpectRect(rect.WorldRect(), {460, 950}, {200, 100});
    EXPECT_FLOAT_EQ(rect.Position().x, 560);
    EXPECT_FLOAT_EQ(rect.Position().y, 1000);
}

TEST_F(RectTransformLayout, StretchAnchorsAndPivotFollowTheParentRect) {
    platform::Canvas& canvas = MakeCanvas("Canvas", 0, 2.0f);
    auto& panel = test.Spawn("Panel", &canvas.GetGameObject()).AddComponent<platform::RectTransform>();
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 0.5f});
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});
    // A plain grouping object between two rectangles passes the layout through.
    platform::GameObject& group = test.Spawn("Group", &panel.GetGameObject());
    auto& corner = test.Spawn("Corner", &group).AddComponent<platform::RectTransform>();
    corner.SetAnchorMin({0, 1});
    corner.SetAnchorMax({0, 1});
    corner.SetPivot({0, 1});
    corner.SetSizeDelta({50, 50});
    corner.SetAnchoredPosition({5, -5});

    ExpectRect(panel.CanvasSpaceRect(), {10, 20}, {500, 420});
    EXPECT_FLOAT_EQ(panel.OffsetMin().x, 10);
    EXPECT_FLOAT_EQ(panel.OffsetMax().y, -40);
    ExpectRect(panel.WorldRect(), {20, 40}, {1000, 840});
    // Hangs from the panel's top-left corner, 5 units in on both axes.
    ExpectRect(corner.CanvasSpaceRect(), {15, 385}, {50, 50});

    // Stretching fills the parent exactly, whatever the offsets were.
    corner.Stretch();
    ExpectRect(corner.CanvasSpaceRect(), {10, 20}, {500, 420});
}

TEST_F(RectTransformLayout, ScreenAndLocalPointsRoundTrip) {
    platform::Canvas& canvas = MakeCanvas("Canvas", 0, 1.5f);
    auto& rect = test.Spawn("Box", &canvas.GetGameObject()).AddComponent<platform::RectTransform>();
    rect.SetAnchorMin({1, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({1, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({-20, -300});

    const Rect world = rect.WorldRect();
    const Vector2 local = rect.ScreenPointToLocalPoint(world.Min());
    EXPECT_NEAR(local.x, rect.LocalRect().Min().x, 1e-3);
    EXPECT_NEAR(local.y, rect.LocalRect().Min().y, 1e-3);

    for (const Vector2 screen : {Vector2(0, 0), Vector2(333.5f, 1200), Vector2(1080, 1920)}) {
        const Vector2 back = rect.LocalPointToScreenPoint(rect.ScreenPointToLocalPoint(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-3);
        EXPECT_NEAR(back.y, screen.y, 1e-3);
    }

    // Placing the pivot at a screen point puts it exactly there.
    rect.SetPosition({700, 800});
    EXPECT_NEAR(rect.Position().x, 700, 1e-3);
    EXPECT_NEAR(rect.Position().y, 800, 1e-3);
    EXPECT_NEAR(rect.ScreenPointToLocalPoint({700, 800}).x, 0, 1e-3);
}

TEST_F(RectTransformLayout, CanvasFollowsTheScreenSize) {
    platform::UiScreen::SetSize({800, 600});
    platform::Canvas& canvas = MakeCanvas("Canvas", 0, 2.0f);
    canvas.SetReferenceResolution({0, 0}, 0);  // a constant scale
    auto& full = test.Spawn("Full", &canvas.GetGameObject()).AddComponent<platform::RectTransform>();
    full.Stretch();
    ExpectRect(full.WorldRect(), {0, 0}, {800, 600});

    EXPECT_THROW(platform::UiScreen::SetSize({0, 600}), std::invalid_argument);
    EXPECT_THROW(canvas.SetScaleFactor(0), std::invalid_argument);
}

}  // namespace
}  // namespace ui_tests
