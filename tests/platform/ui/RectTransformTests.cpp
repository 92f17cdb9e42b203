/*
 * Checks where rectangles end up on screen, first from anchors, pivots, offsets and canvas scale,
 * then after turning and scaling the objects themselves. Layout is computed in canvas units and
 * multiplied by the canvas scale to give pixels, with y growing upwards. The drawn shape is tested
 * apart from the layout rectangle, because pointer hits must agree with what is drawn. Expected
 * numbers are worked out by hand from a 1080x1920 screen unless a test sets another size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/math/QuaternionMath.h"
#include "platform/ui/EventSystem.h"

#include "UiFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace ui_tests {
namespace {

using platform::Rect;
using platform::Vector2;

// Takes the lower-left corner and the size, and allows just a few units of float rounding, so
// expected values should be ones the layout reaches almost exactly.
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
    // The centre (270, 480) plus (10, 20) puts the pivot at (280, 500). Half the size off that
    // gives the corner (230, 475), and doubling gives the pixels here. Position reports the pivot,
    // (560, 1000), not the corner.
    ExpectRect(rect.WorldRect(), {460, 950}, {200, 100});
    EXPECT_FLOAT_EQ(rect.Position().x, 560);
    EXPECT_FLOAT_EQ(rect.Position().y, 1000);
}

TEST_F(RectTransformLayout, StretchAnchorsAndPivotFollowTheParentRect) {
    platform::Canvas& canvas = MakeCanvas("Canvas", 0, 2.0f);
    auto& panel = test.Spawn("Panel", &canvas.GetGameObject()).AddComponent<platform::RectTransform>();
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 0.5f});
    // The anchors span 540x480 of the 540x960 canvas. The offsets move the corners to (10, 20) and
    // (540 - 30, 480 - 40) = (510, 440), which leaves a size of 500x420.
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});
    // A plain grouping object between two rectangles passes the layout through.
    platform::GameObject& group = test.Spawn("Group", &panel.GetGameObject());
    auto& corner = test.Spawn("Corner", &group).AddComponent<platform::RectTransform>();
    corner.SetAnchorMin({0, 1});
    corner.SetAnchorMax({0, 1});
    corner.SetPivot({0, 1});
    corner.SetSizeDelta({50, 50});
    // The panel's top-left corner is (10, 440), so the pivot lands on (15, 435). With the pivot at
    // the rectangle's own top left, the lower edge is 50 below it, at 385.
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
    // Local points are measured from the pivot in canvas units. The canvas is 720x1280 units, the
    // pivot sits at (700, 980) and the world corner is (750, 1470) pixels, so the local x is (750
    // - 1050) / 1.5 = -200 and the local y is 0.
    const Vector2 local = rect.ScreenPointToLocalPoint(world.Min());
    EXPECT_NEAR(local.x, rect.LocalRect().Min().x, 1e-3);
    EXPECT_NEAR(local.y, rect.LocalRect().Min().y, 1e-3);

    // The points include two screen corners that lie outside the rectangle, since the conversion
    // must not clamp to it.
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
    // The canvas is 400x300 units here, and the scale of 2 brings a stretched child back to
    // exactly the window size.
    ExpectRect(full.WorldRect(), {0, 0}, {800, 600});

    EXPECT_THROW(platform::UiScreen::SetSize({0, 600}), std::invalid_argument);
    EXPECT_THROW(canvas.SetScaleFactor(0), std::invalid_argument);
}

// One pose of the bar with what it should look like and where it should be hit. Boxes and points
// are in screen pixels.
struct DrawnCase {
    const char* name;
    // Turns or scales the image's objects; the image is a 200x40 bar centred
    // at (500, 500) under a 400x400 group centred at (400, 400).
    std::function<void(platform::GameObject& bar, platform::GameObject& group)> pose;
    Rect drawnBounds;        // the drawn corners' bounding box
    // Keeps the scale as well as the turn, so it need not have length 1: halving the height gives
    // (0, 0.5).
    Vector2 drawnUp;         // where the bar's own up direction is drawn
    std::vector<Vector2> hits;
    std::vector<Vector2> misses;
};

// What is drawn is the laid-out rectangle turned and scaled about its pivot,
// with its parents' turns and scales about theirs; pointer hits follow what
// is drawn, not the layout.
TEST_F(RectTransformLayout, DrawnTransformTurnsAndScalesAboutPivotsAndHitsFollowIt) {
    const float half = 0.70710678f;
    // At 45 degrees the half extents 100 and 20 both project onto each axis, giving (100 + 20) *
    // 0.7071, about 84.9 either side of 500. The point (560, 560) lies 84.9 along the bar and
    // hits, while (560, 440) lies 84.9 across it and misses. For the scaled parent, the bar's
    // centre is (100, 100) from the group's pivot, which halves to (450, 450), so the old spot
    // (410, 490) no longer hits.
    const DrawnCase cases[] = {
        {"unposed", [](auto&, auto&) {}, {{400, 480}, {200, 40}}, {0, 1}, {{410, 490}}, {{500, 530}}},
        {"scaled 2 x 0.5 about its centre",
         [](platform::GameObject& bar, auto&) { bar.GetTransform().SetLocalScale({2, 0.5f, 1}); },
         {{300, 490}, {400, 20}}, {0, 0.5f}, {{310, 495}, {690, 505}}, {{500, 515}, {250, 500}}},
        {"turned 45 degrees",
         [](platform::GameObject& bar, auto&) { bar.GetTransform().SetLocalRotation(platform::Euler(0, 0, 45)); },
         {{500 - 120 * half, 500 - 120 * half}, {240 * half, 240 * half}}, {-half, half},
         {{560, 560}, {440, 440}}, {{590, 500}, {560, 440}}},
        {"turned +90 degrees: its up points left",
         [](platform::GameObject& bar, auto&) { bar.GetTransform().SetLocalRotation(platform::Euler(0, 0, 90)); },
         {{480, 400}, {40, 200}}, {-1, 0}, {{500, 590}}, {{590, 500}}},
        {"scaled by its parent about the parent's pivot",
         [](auto&, platform::GameObject& group) { group.GetTransform().SetLocalScale({0.5f, 0.5f, 1}); },
         {{400, 440}, {100, 20}}, {0, 0.5f}, {{490, 450}}, {{410, 490}, {520, 450}}},
        {"scaled to nothing",
         [](platform::GameObject& bar, auto&) { bar.GetTransform().SetLocalScale({0, 1, 1}); },
         {{500, 480}, {0, 40}}, {0, 1}, {}, {{500, 500}}},
    };
    for (const DrawnCase& drawnCase : cases) {
        SCOPED_TRACE(drawnCase.name);
        platform::Canvas& canvas = MakeCanvas("Canvas");
        // Without a reference resolution the scale stays constant instead of following the window,
        // so the layout numbers below can be read as pixels.
        canvas.SetReferenceResolution({0, 0}, 1);
        platform::RectTransform& group = MakeRect(canvas.GetGameObject(), "Group", {200, 200}, {400, 400});
        platform::Image& bar = MakeImage(group.GetGameObject(), "Bar", {200, 280}, {200, 40});
        // Posing comes after the layout is set, so a pose changes the drawn shape and not the
        // numbers the rectangle was placed with.
        drawnCase.pose(bar.GetGameObject(), group.GetGameObject());
        const platform::RectTransform& rect = *bar.GetRectTransform();

        // Start far outside the screen on the wrong side, so the first corner replaces all four
        // values.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vector2& corner : rect.DrawnCorners()) {
            minX = std::min(minX, corner.x);
            minY = std::min(minY, corner.y);
            maxX = std::max(maxX, corner.x);
            maxY = std::max(maxY, corner.y);
        }
        EXPECT_NEAR(minX, drawnCase.drawnBounds.Min().x, 1e-3f);
        EXPECT_NEAR(minY, drawnCase.drawnBounds.Min().y, 1e-3f);
        EXPECT_NEAR(maxX, drawnCase.drawnBounds.Max().x, 1e-3f);
        EXPECT_NEAR(maxY, drawnCase.drawnBounds.Max().y, 1e-3f);
        // A direction ignores where the bar is, which leaves its turn and scale. The bar with zero
        // width still has an up of (0, 1), as its height is untouched.
        const Vector2 up = rect.DrawnTransform().ApplyToDirection({0, 1});
        EXPECT_NEAR(up.x, drawnCase.drawnUp.x, 1e-5f);
        EXPECT_NEAR(up.y, drawnCase.drawnUp.y, 1e-5f);

        const platform::EventSystem events(test.world);
        for (const Vector2& point : drawnCase.hits) {
            EXPECT_EQ(events.Raycast(point), &bar.GetGameObject()) << point.x << "," << point.y;
        }
        for (const Vector2& point : drawnCase.misses) {
            // Hitting nothing also passes. For the bar scaled to nothing the point is its own
            // pivot, which must still miss.
            EXPECT_NE(events.Raycast(point), &bar.GetGameObject()) << point.x << "," << point.y;
        }
        // Removes this case's canvas and runs a frame before the next case builds its own, so bars
        // of different cases do not pile up in the shared world.
        platform::GameObject::Destroy(canvas.GetGameObject());
        test.Frames(1);
    }
}

}  // namespace
}  // namespace ui_tests
