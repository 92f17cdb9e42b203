/*
 * Drives an event system by hand with pointer ids and screen positions, then checks which graphics
 * lie under a point and which handlers are told. Recorders on some images write what they receive
 * into a log local to the test, so one comparison covers both the events and their order. The
 * calls for one pointer id build on each other: the press picks the target, and later moves and
 * the lift go to that target even when the pointer has left it.
 */
#include "platform/ui/EventSystem.h"

#include "PointerRecorder.h"
#include "UiFixture.h"

#include <string>
#include <vector>

namespace ui_tests {
namespace {

using platform::Vector2;
using Strings = std::vector<std::string>;

class EventSystemTest : public UiFixture {
protected:
    // Keeps the front-to-back order of the raycast, so comparing names also compares depth.
    Strings HitNames(Vector2 point) const {
        Strings names;
        for (const platform::Graphic* graphic : events.RaycastAll(point)) {
            names.push_back(graphic->GetGameObject().Name());
        }
        return names;
    }

    // The inherited test member is constructed before this one, so its world already exists here.
    platform::EventSystem events{test.world};
};

TEST_F(EventSystemTest, CanvasesAreHitInSortOrderThenLaterFirst) {
    platform::Canvas& top = MakeCanvas("Top", 5);
    platform::Canvas& back = MakeCanvas("Back", 0);
    platform::Canvas& front = MakeCanvas("Front", 0);
    MakeImage(top.GetGameObject(), "OnTop", {0, 0}, {100, 100});
    MakeImage(back.GetGameObject(), "OnBack", {0, 0}, {100, 100});
    MakeImage(front.GetGameObject(), "OnFront", {0, 0}, {100, 100});

    // All three images cover the point. Order 5 beats 0, and of the two canvases at 0 the one made
    // later wins.
    EXPECT_EQ(HitNames({50, 50}), (Strings{"OnTop", "OnFront", "OnBack"}));
    top.SetSortOrder(-1);
    // At -1 the former top canvas sorts behind both others, so the tie at 0 now decides the front
    // hit.
    EXPECT_EQ(events.Raycast({50, 50})->Name(), "OnFront");
    EXPECT_EQ(events.Raycast({500, 500}), nullptr);
}

TEST_F(EventSystemTest, InsideACanvasLaterSiblingsAndChildrenAreInFront) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    platform::Image& panel = MakeImage(canvas, "Panel", {0, 0}, {400, 400});
    MakeImage(panel.GetGameObject(), "PanelChild", {0, 0}, {100, 100});
    MakeImage(canvas, "Later", {50, 50}, {100, 100});
    MakeImage(canvas, "Hidden", {0, 0}, {400, 400}).GetGameObject().SetActive(false);
    MakeImage(canvas, "Decor", {0, 0}, {400, 400}).SetRaycastTarget(false);
    MakeImage(canvas, "Disabled", {0, 0}, {400, 400}).SetEnabled(false);

    // At (75, 75) Later spans 50 to 150, PanelChild 0 to 100 and Panel 0 to 400, so all three are
    // hit. The three full-size images made last would lead the list if being inactive, disabled or
    // no raycast target did not exclude them.
    EXPECT_EQ(HitNames({75, 75}), (Strings{"Later", "PanelChild", "Panel"}));
    EXPECT_EQ(HitNames({300, 300}), Strings{"Panel"});
}

TEST_F(EventSystemTest, PressUpAndClickGoToTheNearestHandlerAbove) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    Strings log;
    platform::Image& button = MakeImage(canvas, "Button", {0, 0}, {200, 200});
    button.GetGameObject().AddComponent<PointerRecorder>(log);
    MakeImage(button.GetGameObject(), "Label", {50, 50}, {100, 100});

    events.PointerDown(0, {100, 100});  // on the label, which handles nothing
    // The lift is about 22 pixels from the press, but no move was reported, so the log shows a
    // click and no drag.
    events.PointerUp(0, {110, 120});
    EXPECT_EQ(log, (Strings{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(EventSystemTest, ClickNeedsTheUpOverTheTargetThatTookTheDown) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    Strings log;
    MakeImage(canvas, "A", {0, 0}, {100, 100}).GetGameObject().AddComponent<PointerRecorder>(log);
    MakeImage(canvas, "B", {200, 0}, {100, 100}).GetGameObject().AddComponent<PointerRecorder>(log);
    // The moves below cover 200 pixels. The high threshold keeps them from becoming drags, which
    // would add lines to the log.
    events.SetDragThreshold(1000);

    events.PointerDown(0, {50, 50});
    events.PointerMove(0, {250, 50});
    events.PointerUp(0, {250, 50});  // the up still goes to A, which took the press
    events.PointerDown(0, {250, 50});
    events.PointerMove(0, {50, 50});
    events.PointerMove(0, {250, 50});  // wandering off and back still clicks
    events.PointerUp(0, {250, 50});
    events.PointerUp(0, {250, 50});  // no pointer down: nothing
    EXPECT_EQ(log, (Strings{"A:down", "A:up", "B:down", "B:up", "B:click"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsAfterTheUp) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    Strings log;
    auto& stick = MakeImage(canvas, "Stick", {0, 0}, {500, 500}).GetGameObject().AddComponent<PointerRecorder>(log);

    events.PointerMove(3, {10, 10});  // not pressed: no hover events
    events.PointerDown(3, {100, 100});
    events.PointerMove(3, {105, 100});
    EXPECT_FALSE(events.IsDragging(3));
    events.PointerMove(3, {120, 100});
    EXPECT_TRUE(events.IsDragging(3));
    // The delta counts from the previous move, 120 - 105 = 15, not from the press at 100, although
    // the move to 105 was too short to start a drag.
    EXPECT_FLOAT_EQ(stick.last.delta.x, 15);
    EXPECT_FLOAT_EQ(stick.last.pressPosition.x, 100);
    EXPECT_EQ(stick.last.pointerId, 3);
    events.PointerMove(3, {900, 900});  // dragging on outside the rectangle
    EXPECT_FLOAT_EQ(stick.last.position.x, 900);
    events.PointerUp(3, {900, 900});

    // The move that starts the drag also delivers a first drag event, hence two drags for two
    // moves past the threshold. There is no click because the lift at (900, 900) is outside the
    // 500x500 image.
    EXPECT_EQ(log, (Strings{"Stick:down", "Stick:beginDrag", "Stick:drag", "Stick:drag", "Stick:up",
                            "Stick:endDrag"}));
    EXPECT_FALSE(events.IsPointerDown(3));
}

TEST_F(EventSystemTest, APressOfAPointerAlreadyDownLiftsItWhereItWas) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    Strings log;
    MakeImage(canvas, "Pad", {0, 0}, {500, 500}).GetGameObject().AddComponent<PointerRecorder>(log);
    events.PointerDown(0, {50, 50});
    events.PointerMove(0, {80, 60});
    events.PointerDown(0, {300, 300});  // the up it implies reads where the pointer was
    // The implied lift happens at (80, 60), still over the pad, so it clicks even though a drag
    // was under way, and the drag ends before the new press is reported.
    EXPECT_EQ(log, (Strings{"Pad:down", "Pad:beginDrag", "Pad:drag", "Pad:up", "Pad:click", "Pad:endDrag", "Pad:down"}));
    EXPECT_EQ(*events.PointerPosition(0), platform::Vector2(300, 300));
}

TEST_F(EventSystemTest, HandlerDestroyedDuringThePressIsSkipped) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    Strings log;
    platform::GameObject& target = MakeImage(canvas, "Target", {0, 0}, {100, 100}).GetGameObject();
    target.AddComponent<PointerRecorder>(log);
    events.PointerDown(0, {50, 50});
    platform::GameObject::Destroy(target);
    // The same point would have given an up and a click. With the target gone neither is logged,
    // yet the pointer must still be released.
    events.PointerUp(0, {50, 50});
    EXPECT_EQ(log, Strings{"Target:down"});
    EXPECT_FALSE(events.IsPointerDown(0));
}

}  // namespace
}  // namespace ui_tests
