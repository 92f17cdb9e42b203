/*
 * Drives the aim joystick through simulated touches and checks the direction it reports, where its
 * ring and knob stand, and the shared Pressed flag. AimScene writes the scene as JSON, Load spawns
 * it and runs one frame, and the EventSystem then delivers pointer events that the next frame
 * turns into a direction. A test therefore moves the finger first and ticks the world second.
 * Pressed is static and outlives any one scene, so the fixture clears it before and after each
 * test.
 */
#include "camera/CameraTypes.h"
#include "controls/JoystickOverride.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/math/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiTypes.h"

#include "support/ContentFolder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace platform;
using Implementations::UI::JoystickOverride;

// The aim joystick over the whole 1080×1920 screen: a ring 200 across (half
// size 100) anchored at the joystick's lower-left corner, a knob inside it,
// and a fire button in the top-right corner for a second finger.
std::string AimScene(const std::string& joystickFields, float scaleFactor = 1.0f, bool withCanvas = true) {
    // joystickFields is pasted right behind the handle reference, inside the same JSON object. It
    // must be empty or begin with a comma, as in , "deadZone": 0.2, or the text no longer parses.
    const std::string joystick = R"({"id": "joystick", "components": [
            {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
            {"type": "Image", "_color": "#00000000"},
            {"type": "JoystickOverride", "background": {"ref": "ring"}, "handle": {"ref": "knob"})" +
                                 joystickFields + R"(}],
          "children": [{"id": "ring", "components": [{"type": "RectTransform", "_anchorMin": [0, 0],
                          "_anchorMax": [0, 0], "_sizeDelta": [200, 200]}, {"type": "Image"}],
                        "children": [{"id": "knob", "components": [{"type": "RectTransform",
                          "_sizeDelta": [80, 80]}, {"type": "Image"}]}]}]})";
    // Here the joystick itself becomes the root object, and the scene has no fire button.
    if (!withCanvas) {
        return joystick;
    }
    // At scale 1 the button's centre is (1080, 1920) + (-100, -100) = (980, 1820), the point the
    // two-finger test taps.
    return R"({"id": "canvas", "components": [{"type": "Canvas", "_scaleFactor": )" + std::to_string(scaleFactor) +
           R"(}], "children": [)" + joystick + R"(,
          {"id": "fire", "components": [{"type": "RectTransform", "_anchorMin": [1, 1], "_anchorMax": [1, 1],
             "_anchoredPosition": [-100, -100], "_sizeDelta": [150, 150]}, {"type": "Image"}, {"type": "Button"}]}]})";
}

class AimJoystick : public ::testing::Test {
protected:
    // The scene text names components by their type strings, so the types have to be registered
    // before Load builds anything. The tests use absolute screen points, hence the reset of the
    // screen size.
    AimJoystick() : events(test.world) {
        RegisterUiTypes();
        Implementations::CameraControllers::RegisterCameraTypes();
        UiScreen::ResetSize();
        folder.Write("catalog.json", R"({"assets": {}})");
        JoystickOverride::Pressed = false;
    }
    ~AimJoystick() override { JoystickOverride::Pressed = false; }

    // Builds and spawns the scene, then remembers the joystick. Ring, Knob, RingShown and Measure
    // look at what this has spawned, so they need Load, or a scene with the same ids, first;
    // Measure also needs the joystick pointer set here.
    JoystickOverride& Load(const std::string& joystickFields = "", float scaleFactor = 1.0f, bool canvas = true) {
        ContentLibrary library(folder.Root());
        Build build = library.BuildSceneText("scenes/hud.json", R"({"objects": [)" +
                                                                    AimScene(joystickFields, scaleFactor, canvas) +
                                                                    "]}",
                                             test.scene);
        test.scene.Spawn(*build.roots.front());
        test.Frames(1);  // Start
        joystick = test.scene.Find("joystick")->GetComponent<JoystickOverride>();
        return *joystick;
    }

    RectTransform& Ring() const { return *test.scene.Find("ring")->GetComponent<RectTransform>(); }
    RectTransform& Knob() const { return *test.scene.Find("knob")->GetComponent<RectTransform>(); }
    bool RingShown() const { return test.scene.Find("ring")->ActiveSelf(); }

    // Touches at `at`, drags by `offset` and lets one frame measure it: the
    // input is the offset from where the ring was placed.
    Vector2 Measure(Vector2 offset, Vector2 at = {400, 600}) {
        // With the ring's half size of 100, an offset of (50, 0) reads as 0.5. The frame takes the
        // reading before it moves the ring after the finger; the other way round, the ring would
        // already have closed part of the gap and the value would be smaller.
        events.PointerDown(0, at);
        events.PointerMove(0, at + offset);
        test.Frames(1);
        return joystick->Direction();
    }

    testing_support::ContentFolder folder;
    testing_support::TestWorld test;
    // Declared after test because it is constructed from test.world, and members are built in
    // declaration order.
    EventSystem events;
    JoystickOverride* joystick = nullptr;
};

TEST_F(AimJoystick, ATouchShowsTheRingUnderTheFingerAndSetsPressedWithoutInput) {
    JoystickOverride& aim = Load();
    EXPECT_FALSE(RingShown()) << "hidden until touched";
    EXPECT_FALSE(JoystickOverride::Pressed);
    int pressedCalls = 0;
    // The callback runs inside PointerDown, so its own check sees the flag as it stands at that
    // moment; the checks after the call see it set.
    aim.OnPressed = [&] {
        EXPECT_FALSE(JoystickOverride::Pressed) << "raised before the flag is set";
        ++pressedCalls;
    };
    events.PointerDown(0, {400, 600});
    EXPECT_TRUE(JoystickOverride::Pressed);
    EXPECT_EQ(pressedCalls, 1);
    EXPECT_TRUE(RingShown());
    EXPECT_EQ(Ring().Position(), Vector2(400, 600));
    // Several frames pass to show that the ring does not drift and no input builds up while the
    // finger rests.
    test.Frames(3);
    EXPECT_EQ(aim.Direction(), Vector2(0, 0)) << "a resting finger aims nowhere, yet the gun may fire";
    EXPECT_NEAR(Distance(Ring().Position(), Vector2(400, 600)), 0.0f, 1e-3f);

    // The finger is 300 from the ring's centre, three half sizes, so the raw input of 3 is cut to
    // length 1 and the knob stops at 1 × 100.
    events.PointerMove(0, {700, 600});
    test.Frames(1);
    EXPECT_FLOAT_EQ(aim.Direction().x, 1.0f) << "beyond the ring: length exactly 1";
    EXPECT_EQ(Knob().AnchoredPosition(), Vector2(100, 0)) << "the knob at handleRange half sizes";

    // Lifting the finger takes effect at once: no frame runs between this and the checks below.
    events.PointerUp(0, {700, 600});
    EXPECT_FALSE(JoystickOverride::Pressed);
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(aim.Direction(), Vector2(0, 0));
    EXPECT_EQ(Knob().AnchoredPosition(), Vector2(0, 0));
}

TEST_F(AimJoystick, InputFollowsTheSettings) {
    // Each row gives extra joystick fields, a finger offset in pixels, the expected direction and
    // the canvas scale. At scale 2 the ring's half size covers 200 pixels, so (50, 25) reads as
    // (0.25, 0.125). The two sine and cosine rows point about 10° and 160° away from straight up:
    // the first snaps to up, the second to down, while 45° keeps both axes and 90° keeps x alone.
    const struct {
        const char* fields;
        Vector2 offset;
        Vector2 expected;
        float scale;
    } cases[] = {
        {"", {50, 25}, {0.5f, 0.25f}, 1},
        {"", {50, 25}, {0.25f, 0.125f}, 2},  // the same pixels on a canvas scaled 2 are half the input
        {R"(, "deadZone": 0.2)", {0, 20}, {0, 0}, 1},          // exactly the dead zone reads as none
        {R"(, "deadZone": 0.2)", {0, 21}, {0, 0.21f}, 1},      // just past it is kept as it is
        {R"(, "deadZone": -0.2)", {0, 20}, {0, 0}, 1},         // authored negative: its size counts
        {R"(, "axisOptions": "Horizontal")", {-30, 40}, {-0.3f, 0}, 1},
        {R"(, "axisOptions": "Horizontal", "snapX": true)", {-30, 40}, {-1, 0}, 1},
        {R"(, "axisOptions": "Vertical", "snapY": true)", {-30, 40}, {0, 1}, 1},
        // Snapping both axes: by the angle from straight up.
        {R"(, "snapX": true, "snapY": true)", {50 * std::sin(0.1745f), 50 * std::cos(0.1745f)}, {0, 1}, 1},
        {R"(, "snapX": true, "snapY": true)", {40, 40}, {1, 1}, 1},
        {R"(, "snapX": true, "snapY": true)", {40, 0}, {1, 0}, 1},
        {R"(, "snapX": true, "snapY": true)", {50 * std::sin(2.7925f), 50 * std::cos(2.7925f)}, {0, -1}, 1},
    };
    for (const auto& c : cases) {
        // A fresh world for each row keeps the ring's position and the settings of one case out of
        // the next. The fixture still supplies the registered types and the content folder.
        testing_support::TestWorld world;
        ContentLibrary library(folder.Root());
        Build build = library.BuildSceneText("scenes/hud.json",
                                             R"({"objects": [)" + AimScene(c.fields, c.scale) + "]}", world.scene);
        world.scene.Spawn(*build.roots.front());
        world.Frames(1);
        EventSystem input(world.world);
        auto& aim = *world.scene.Find("joystick")->GetComponent<JoystickOverride>();
        input.PointerDown(0, {400, 600});
        input.PointerMove(0, Vector2(400, 600) + c.offset);
        world.Frames(1);
        EXPECT_NEAR(aim.Direction().x, c.expected.x, 1e-4f) << c.fields << " scale " << c.scale;
        EXPECT_NEAR(aim.Direction().y, c.expected.y, 1e-4f) << c.fields << " scale " << c.scale;
        // Releases the static Pressed flag, which would otherwise stay set for the next row even
        // though its world is new.
        input.PointerUp(0, {0, 0});
    }
}

TEST_F(AimJoystick, NegativeSettingsActAsTheirSizeAndTheKnobTravelsHandleRange) {
    JoystickOverride& aim = Load(R"(, "handleRange": -2, "deadZone": -0.1)");
    EXPECT_FLOAT_EQ(aim.HandleRange(), 2.0f);
    EXPECT_FLOAT_EQ(aim.DeadZone(), 0.1f);
    // The offset gives 0.5, well past the dead zone of 0.1, so that setting does not disturb the
    // knob check.
    Measure({50, 0});
    EXPECT_EQ(Knob().AnchoredPosition(), Vector2(100, 0)) << "input 0.5 × half size 100 × range 2";
}

TEST_F(AimJoystick, TheRingCatchesUpWithTheFingerAtFrameTimeTimes25) {
    Load();
    events.PointerDown(0, {400, 600});
    events.PointerMove(0, {500, 600});
    test.Frames(1);
    // The ring covers 25 × frame time of the gap: 25 / 60 ≈ 0.417, so it moves from 400 to about
    // 441.7.
    EXPECT_NEAR(Ring().Position().x, 400 + 100 * 25.0f / 60.0f, 1e-2f) << "about 42 % of the gap at 60 fps";
    // Here 25 × 0.05 = 1.25, which is held at 1 so that the ring lands on the finger and does not
    // overshoot it. The limit is reached at a frame time of 0.04 s.
    test.Frames(1, 0.05f);
    EXPECT_NEAR(Ring().Position().x, 500.0f, 1e-3f) << "below 25 fps it jumps under the finger";
    // One more frame is needed because the previous one read its input before the ring arrived.
    test.Frames(1);
    EXPECT_NEAR(joystick->Direction().x, 0.0f, 1e-4f) << "a finger that stops fades to nothing";
}

TEST_F(AimJoystick, TheRingIsPlacedUnderTheFingerInsideASmallerJoystickRectangle) {
    // The joystick a 400×300 rectangle centred on the screen, the ring anchored at its lower-left corner.
    ContentLibrary library(folder.Root());
    // On the 1080×1920 screen this rectangle spans x 340 to 740 and y 810 to 1110. The touches
    // below stay inside it, and its pivot lies at (540, 960), away from the corner that the ring
    // is anchored to.
    Build build = library.BuildSceneText("scenes/hud.json", R"({"objects": [{"id": "canvas",
        "components": [{"type": "Canvas"}], "children": [{"id": "joystick", "components": [
          {"type": "RectTransform", "_sizeDelta": [400, 300]}, {"type": "Image"},
          {"type": "JoystickOverride", "background": {"ref": "ring"}, "handle": {"ref": "knob"}}],
          "children": [{"id": "ring", "components": [{"type": "RectTransform", "_anchorMin": [0, 0],
            "_anchorMax": [0, 0], "_sizeDelta": [100, 100]}],
            "children": [{"id": "knob", "components": [{"type": "RectTransform", "_sizeDelta": [40, 40]}]}]}]}]}]})",
                                         test.scene);
    test.scene.Spawn(*build.roots.front());
    test.Frames(1);
    events.PointerDown(0, {600, 1000});
    events.PointerMove(0, {560, 930});
    // A frame of 0.05 s brings the ring fully under the finger, so the position can be compared
    // without working out a partial step.
    test.Frames(1, 0.05f);
    EXPECT_NEAR(Distance(Ring().Position(), Vector2(560, 930)), 0.0f, 1e-3f);
    // The screen centre is the joystick's pivot: local (20, 30) → anchored (20, 30) + (200, 150).
    events.PointerMove(0, {560, 990});
    test.Frames(1, 0.05f);
    EXPECT_NEAR(Distance(Ring().AnchoredPosition(), Vector2(20 + 200, 30 + 150)), 0.0f, 1e-3f);
}

TEST_F(AimJoystick, PressedClearedElsewhereStopsTheJoystickUntilTheNextTouch) {
    JoystickOverride& aim = Load();
    Measure({50, 0});
    ASSERT_FLOAT_EQ(aim.Direction().x, 0.5f);
    JoystickOverride::Pressed = false;  // the level ended under the finger
    // Were this move still measured, the direction would turn to the left, since the finger is now
    // left of the ring. The unchanged 0.5 shows that the frame skips the reading while Pressed is
    // false.
    events.PointerMove(0, {300, 600});
    test.Frames(2);
    EXPECT_FLOAT_EQ(aim.Direction().x, 0.5f) << "the input keeps its last value";
    EXPECT_TRUE(RingShown()) << "and the ring stays until the finger lifts";
    // A new touch is enough to resume; no PointerUp has to come first.
    events.PointerDown(0, {400, 600});
    EXPECT_TRUE(JoystickOverride::Pressed);
}

TEST_F(AimJoystick, ASecondFingerPressesAButtonWhileTheFirstAims) {
    Load();
    int fired = 0;
    test.scene.Find("fire")->GetComponent<Button>()->AddListener([&] { ++fired; });
    events.PointerDown(0, {400, 600});
    events.PointerMove(0, {450, 600});
    // Pointer 1 lands on the button although the joystick's rectangle covers the whole screen. The
    // joystick keeps following pointer 0, whose offset of 50 still reads as 0.5 afterwards.
    events.PointerDown(1, {980, 1820});
    events.PointerUp(1, {980, 1820});
    test.Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(JoystickOverride::Pressed) << "lifting the other finger leaves the aim held";
    EXPECT_FLOAT_EQ(joystick->Direction().x, 0.5f);
}

TEST_F(AimJoystick, WithoutACanvasOrWithBadPositionsTheInputStaysZero) {
    // The capture has to exist before Load, because the error is logged while the scene starts.
    testing_support::LogCapture log;
    JoystickOverride& aim = Load("", 1.0f, false);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"The Joystick is not placed inside a canvas"}));
    PointerEventData touch;
    touch.position = {400, 600};
    // The handlers are called directly, so the test does not depend on the event system finding a
    // joystick that has no canvas.
    aim.OnPointerDown(touch);
    EXPECT_TRUE(JoystickOverride::Pressed) << "firing still works";
    EXPECT_TRUE(RingShown());
    touch.position = {600, 600};
    aim.OnDrag(touch);
    test.Frames(3);
    EXPECT_EQ(aim.Direction(), Vector2(0, 0));
    aim.OnPointerUp(touch);
    EXPECT_FALSE(RingShown());
    // Pressing, dragging and three frames add no second message to the one from loading.
    EXPECT_EQ(log.Errors().size(), 1u) << "logged once";
}

TEST_F(AimJoystick, PointerPositionsThatAreNotFiniteAreIgnored) {
    JoystickOverride& placed = Load();
    Measure({50, 0});
    PointerEventData bad;
    // One bad coordinate is enough for the test; y stays an ordinary number.
    bad.position = {std::numeric_limits<float>::quiet_NaN(), 600};
    placed.OnDrag(bad);
    // The ring moves on from its own last position, so a NaN that got into it would remain in
    // every later frame. Running a frame gives it the chance to spread before the checks.
    test.Frames(1);
    EXPECT_TRUE(std::isfinite(placed.Direction().x));
    EXPECT_TRUE(std::isfinite(Ring().Position().x));
}

}  // namespace
