/*
 * Drives a loaded camera rig by signals, mode switches and frames, then reads back rotations,
 * shown views, the current mode and the log. The aiming cases mostly call Aim directly with a
 * direction and a time step, which leaves joystick and frame loop out of the sum; one case goes
 * through real frames to test the conditions in front of it. The fight and tutorial cases set a
 * look target before they enter the mode. The last cases edit RigScene's text into faulty rigs and
 * compare what the content check reports with what the rig does at run time.
 */
#include "CameraRigFixture.h"

#include "camera/CameraAutoRotateBehavior.h"
#include "camera/CameraRotationBehavior.h"
#include "camera/CameraShakeEvent.h"
#include "camera/CameraTutorialBehavior.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/ContentLibrary.h"
#include "platform/kits/shake/CameraShaker.h"
#include "platform/kits/vcam/CameraBrain.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"

#include "support/ContentFolder.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

namespace camera_tests {
namespace {

// Degrees the transform looks above the horizontal (negative below).
float PitchUp(const Transform& transform) {
    // Rounding can leave the y of a unit vector a hair beyond 1, where asin gives NaN; the clamp
    // keeps a look straight up at 90.
    return glm::degrees(std::asin(std::clamp(transform.Forward().y, -1.0f, 1.0f)));
}

// Degrees the transform's heading lies to the right of +z.
float Heading(const Transform& transform) {
    // x goes in first, so +z gives 0 and +x gives 90. The result wraps at 180: a heading of 250
    // reads as -110.
    const Vector3 f = transform.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(CameraRig, RightTurnsRightAndUpLooksUpAtTheirSenses) {
    Ready();
    CameraRotationBehavior& rotate = Rotate();
    // 500 degrees per second for 0.1 s at full deflection make 50; the pitch step below is 450 *
    // 0.1 * 0.5 = 22.5.
    rotate.Aim({1, 0}, 0.1f);
    EXPECT_NEAR(Heading(Object("turret")), 50.0f, 1e-3f) << "500 degrees per second to the right";
    rotate.Aim({0, 0.5f}, 0.1f);
    EXPECT_NEAR(PitchUp(Object("gunPivot")), 22.5f, 1e-3f) << "450 degrees per second up, at half deflection";
    EXPECT_NEAR(Heading(Object("gunPivot")), 50.0f, 1e-3f) << "the pivot turns with its turret";
}

TEST_F(CameraRig, ThePitchLimitReturnsThePivotToTheLimitInTheSameFrame) {
    const struct {
        float startUp;
        float directionY;
        float expectedUp;
    } cases[] = {
        {25, 1, 30},    // would end 5 above the top: back to exactly the top
        {-15, -1, -20}, // would end below the bottom: back up to it
        {50, 0, 30},    // left above by another mode: held still, the limit still applies
        {10, 0, 10},    // inside the limits: untouched
    };
    Ready();
    Transform& pivot = Object("gunPivot");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startUp);
        // A positive x angle in Euler looks down, hence the minus sign for a start given in
        // degrees up.
        pivot.SetRotation(Euler(-c.startUp, 0, 0));
        Object("turret").SetRotation(Identity());
        // At 450 degrees per second this time step makes exactly 10 degrees at full deflection.
        // The first case thus goes 25 + 10 = 35 and back to 30, the second -15 - 10 = -25 and back
        // to -20.
        Rotate().Aim({0, c.directionY}, 10.0f / 450.0f);
        EXPECT_NEAR(PitchUp(pivot), c.expectedUp, 1e-3f);
    }
}

// A thumb held down past the bottom limit while the turret swings round: the
// pivot stays at the limit under the turret's heading, frame after frame,
// instead of creeping sideways off it.
TEST_F(CameraRig, APitchHeldAgainstItsLimitWhileTurningKeepsTheTurretsHeading) {
    Ready();
    Object("turret").SetRotation(Identity());
    Object("gunPivot").SetRotation(Identity());
    for (int frame = 0; frame < 600; ++frame) {
        // A frame turns the turret by 0.05 * 500 / 60, about 0.42 degrees, so 600 frames swing it
        // through 250. The pitch moves 7.5 a frame and meets the limit of -20 in the third, which
        // leaves nearly the whole run pressing against it.
        Rotate().Aim({0.05f, -1.0f}, 1.0f / 60.0f);
    }
    EXPECT_NEAR(Heading(Object("gunPivot")), Heading(Object("turret")), 1e-2f);
    EXPECT_NEAR(PitchUp(Object("gunPivot")), -20.0f, 1e-2f);
}

TEST_F(CameraRig, AHeldFrameTakesTheTurretsTiltAndThePivotsRollAway) {
    Ready();
    Object("turret").SetRotation(Euler(0, 30, 0));
    Object("gunPivot").SetRotation(Euler(12, 30, 7));
    // A zero direction adds no angle, so any change seen here comes from the levelling that a held
    // frame does by itself.
    Rotate().Aim({0, 0}, 1.0f / 60.0f);
    const Vector3 pivot = EulerAngles(Object("gunPivot").Rotation());
    EXPECT_NEAR(pivot.x, 12.0f, 1e-3f) << "12 below the horizon is inside the limits";
    EXPECT_NEAR(pivot.y, 30.0f, 1e-3f);
    // Compares the whole rotation, which catches a roll that the two angles above would not show.
    EXPECT_NEAR(Angle(Object("gunPivot").Rotation(), Euler(12, 30, 0)), 0.0f, 1e-3f) << "no roll";

    // A tilted turret keeps only its heading; the pivot under it comes along.
    Object("turret").SetRotation(Euler(10, 30, 5));
    // The pivot is a child of the turret, so the tilt just set has carried it off level too; one
    // frame has to straighten both.
    Rotate().Aim({0, 0}, 1.0f / 60.0f);
    EXPECT_NEAR(Angle(Object("turret").Rotation(), Euler(0, 30, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(Heading(Object("gunPivot")), 30.0f, 1e-3f);
    EXPECT_NEAR(Object("gunPivot").Right().y, 0.0f, 1e-4f) << "the pivot's horizon is level";
}

TEST_F(CameraRig, ManualAimingWaitsForTheJoystickALiveVehicleAndAPivot) {
    Load();
    bus.Fire(Game::LoadingLevelSignal{true});
    rig->SetBehavior("rotate");
    ASSERT_NE(rig->joystick.get(), nullptr) << "found when the level loaded";
    // Only the flag is set and no drag is played, so the direction stays zero and the turret would
    // not turn even while aiming works. That is why the probe below uses a tilt instead of a
    // heading.
    JoystickOverride::Pressed = true;
    const auto turretTurned = [&] {
        // The rotation is put back before returning, so the probe can be repeated. Between calls
        // the test changes the pivot, the press or the vehicle, which ties a different answer to
        // that one condition.
        const Quaternion before = Object("turret").Rotation();
        Object("turret").SetRotation(Euler(0, 0, 5));  // a tilt only a held frame removes
        test.Frames(1);
        const bool moved = Angle(Object("turret").Rotation(), Euler(0, 0, 5)) > 1e-3f;
        Object("turret").SetRotation(before);
        return moved;
    };
    EXPECT_FALSE(turretTurned()) << "no pitch pivot until rocket mode is first switched off";
    bus.Fire(Game::RocketLauncherActivateSignal{false});
    EXPECT_TRUE(turretTurned());
    JoystickOverride::Pressed = false;
    EXPECT_FALSE(turretTurned()) << "not held";
    JoystickOverride::Pressed = true;
    Vehicle().dead = true;
    EXPECT_FALSE(turretTurned()) << "the vehicle is dead";
}

TEST_F(CameraRig, TheFightModeHandsOverAtOnceWhenWithinTwentyDegrees) {
    Ready("start");
    // Puts the target 15 degrees right of the turret's +z, at about x 2.6 and z 9.7, inside the
    // limit of 20. The height of 5 must not count towards the angle.
    Object("target").SetPosition({10 * std::sin(glm::radians(15.0f)), 5, 10 * std::cos(glm::radians(15.0f))});
    rig->targetLook = Object("target");
    rig->SetBehavior("fight");
    // The hand-over happens while SetBehavior("fight") is still running, so this also shows that
    // the outer call does not overwrite the mode or the views set by the inner one.
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("rotate")) << "within the same call";
    EXPECT_FALSE(Shown("fightView"));
    EXPECT_TRUE(Shown("rotateView"));
    EXPECT_FALSE(Shown("startView"));
}

TEST_F(CameraRig, ALookTargetStraightAboveTheTurretCountsAsAligned) {
    testing_support::LogCapture log;
    Ready("start");
    Object("turret").SetRotation(Euler(0, 70, 0));
    // The offset from the turret is purely vertical. With no horizontal part there is no angle to
    // compare, and the fight mode has to hand over instead of waiting for a turn.
    Object("target").SetPosition({0, 12, 0});  // no heading to turn to
    rig->targetLook = Object("target");
    rig->SetBehavior("fight");
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("rotate"));
    EXPECT_NEAR(Heading(Object("turret")), 70.0f, 1e-3f) << "the turret keeps its heading";

    rig->targetLook.Reset();  // a fight group without a look point
    rig->SetBehavior("fight");
    // Several frames give a warning that is repeated per frame the chance to show up in the count
    // below.
    test.Frames(5);
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("fight"));
    EXPECT_NEAR(Heading(Object("turret")), 70.0f, 1e-3f);
    EXPECT_EQ(log.Texts(spdlog::level::warn).size(), 1u) << "told once, not every frame";
}

TEST_F(CameraRig, TheFightModeTurnsAtTheRemainingAngleButAtLeast75DegreesPerSecond) {
    Ready("start");
    const Quaternion pivotBefore = Object("gunPivot").LocalRotation();
    // 179 and not 180 degrees, so that one way round is clearly the shorter. The height of 10
    // would pitch the turret up if it were not ignored.
    Object("target").SetPosition({10 * std::sin(glm::radians(179.0f)), 10, 10 * std::cos(glm::radians(179.0f))});
    rig->targetLook = Object("target");
    rig->SetBehavior("fight");
    ASSERT_EQ(rig->behaviorCurrent, rig->Behavior("fight"));
    // At 60 fps each frame turns by max(remaining, 75) / 60: the remaining
    // angle shrinks by a sixtieth per frame down to 75, then 1.25 per frame.
    int frames = 0;
    // The cap ends the loop if the mode is not left; the upper bound below then fails.
    while (rig->behaviorCurrent == rig->Behavior("fight") && frames < 400) {
        test.Frames(1);
        ++frames;
    }
    // From 179 down to 75 takes 52 frames, as 179 * (59/60)^52 is about 74.7, and the rest takes
    // 60 more at 1.25 each: about 112. Handing over already at 20 degrees would come after about
    // 96 frames, so the lower bound also shows that the entry limit does not end a turn under way.
    EXPECT_GE(frames, 105);
    EXPECT_LE(frames, 115);
    EXPECT_NEAR(PitchUp(Object("turret")), 0.0f, 1e-3f) << "the target's height is ignored";
    // Compared in local space, since the world rotation of the pivot changes with the turret that
    // carries it.
    EXPECT_EQ(Object("gunPivot").LocalRotation(), pivotBefore) << "the pivot is not touched";
    EXPECT_TRUE(Shown("rotateView"));
}

TEST_F(CameraRig, TheTutorialModeAimsTurretAndPivotAndSignalsEveryAlignedFrame) {
    Ready("start");
    Object("target").SetPosition({0, 5, 10});
    rig->targetLook = Object("target");
    rig->SetBehavior("tutorial");
    int aligned = 0;
    for (int i = 0; i < 120; ++i) {
        test.Frames(1);
        // Turret and pivot stand at the origin, so the target's position is also the direction to
        // it. A frame counts as aligned only when both are within 1 degree of that direction,
        // checked after the frame has run.
        const Quaternion look = LookRotation(Vector3(0, 5, 10), Axis::Up);
        if (Angle(Object("turret").Rotation(), look) < 1.0f && Angle(Object("gunPivot").Rotation(), look) < 1.0f) {
            ++aligned;
        }
    }
    // Asks for more than half of the 120 frames, so the equality below cannot be met by zero
    // signals in zero aligned frames.
    EXPECT_GT(aligned, 60);
    EXPECT_EQ(tutorial.count, aligned) << "one signal in every aligned frame";
    EXPECT_NEAR(PitchUp(Object("gunPivot")), glm::degrees(std::atan2(5.0f, 10.0f)), 1.0f) << "it looks up at it";
}

TEST_F(CameraRig, TheTutorialModeWithoutAPivotTurnsTheTurretButNeverSignals) {
    testing_support::LogCapture log;
    Load();
    bus.Fire(Game::LoadingLevelSignal{true});
    // Equal x and z put the target at a heading of 45 degrees. No rocket signal has been fired, so
    // the rig still has no pitch pivot.
    Object("target").SetPosition({10, 0, 10});
    rig->targetLook = Object("target");
    rig->SetBehavior("tutorial");
    test.Frames(60);
    EXPECT_NEAR(Heading(Object("turret")), 45.0f, 1e-2f);
    EXPECT_EQ(tutorial.count, 0);
    EXPECT_EQ(log.Texts(spdlog::level::warn).size(), 1u) << "the missing pivot is told once";
}

TEST_F(CameraRig, AnUnknownModeKeyIsLoggedAndTheCurrentModeKeepsRunning) {
    testing_support::LogCapture log;
    Ready("rotate");
    rig->SetBehavior("orbit");
    // Read before the second bad key is sent, so the list holds just the message for "orbit".
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Camera mode \"orbit\" is not in the camera rig's mode table"}));
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("rotate"));
    EXPECT_TRUE(Shown("rotateView"));
    // The same refusal by way of the signal. The text begins with a real key, which shows that
    // part of a name is not enough.
    bus.Fire(Game::CameraChangeSignal{"fight-typo"});
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("rotate"));
}

TEST_F(CameraRig, RocketModeSwapsPivotsShowsTheRocketViewAndSetsTheQuarterSecondBlend) {
    Load();
    auto& brain = *test.scene.Find("main")->GetComponent<CameraBrain>();
    bus.Fire(Game::LoadingLevelSignal{true});
    EXPECT_EQ(rig->verticalRotateObject.get(), nullptr);
    // Turns the gun pivot 20 up and 40 right while no pivot is taken yet. The first activation has
    // to copy this aim to the rocket pivot, so a rocket pivot left as authored would fail the next
    // check.
    Object("gunPivot").SetRotation(Euler(-20, 40, 0));
    bus.Fire(Game::RocketLauncherActivateSignal{true});
    EXPECT_NEAR(Angle(Object("rocketPivot").Rotation(), Object("gunPivot").Rotation()), 0.0f, 1e-3f);
    EXPECT_EQ(rig->verticalRotateObject.get(), &Object("rocketPivot"));
    EXPECT_TRUE(Shown("rocketView"));
    EXPECT_FLOAT_EQ(brain.DefaultBlend(), 1.0f) << "the first activation blends with the authored time";
    // Switching off is what shortens the blend: it reads 1 before this signal and 0.25 after it,
    // and the next activation leaves it there.
    bus.Fire(Game::RocketLauncherActivateSignal{false});
    EXPECT_EQ(rig->verticalRotateObject.get(), &Object("gunPivot"));
    EXPECT_FALSE(Shown("rocketView"));
    EXPECT_FLOAT_EQ(brain.DefaultBlend(), 0.25f);
    bus.Fire(Game::RocketLauncherActivateSignal{true});
    EXPECT_FLOAT_EQ(brain.DefaultBlend(), 0.25f) << "and it stays";

    bus.Fire(Game::FirstEnterSignal{});
    EXPECT_TRUE(Shown("firstView"));
}

TEST_F(CameraRig, TheLevelLoadFindsTheJoystickAndEntersStart) {
    Load();
    // A load that is only under way must change nothing: no mode is entered and no joystick looked
    // up until the signal says completed.
    bus.Fire(Game::LoadingLevelSignal{false});
    EXPECT_EQ(rig->behaviorCurrent, nullptr);
    EXPECT_EQ(rig->joystick.get(), nullptr);
    bus.Fire(Game::LoadingLevelSignal{true});
    EXPECT_EQ(rig->joystick.get(), test.scene.Find("joystick")->GetComponent<JoystickOverride>());
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("start"));
    EXPECT_TRUE(Shown("startView"));
    bus.Fire(Game::CameraChangeSignal{"rotate"});
    EXPECT_FALSE(Shown("startView"));
    EXPECT_TRUE(Shown("rotateView"));
}

TEST_F(CameraRig, ARigShortOfPivotsCamerasOrModePartsIsRejectedByTheContentCheck) {
    std::string scene = RigScene();
    const std::string pivots = R"("_verticalRotateObjects": [{"ref": "gunPivot"}, {"ref": "rocketPivot"}])";
    // The text searched for has to match RigScene character by character. If it is not found,
    // replace gets npos and throws std::out_of_range, so the test stops instead of checking an
    // unchanged rig.
    scene.replace(scene.find(pivots), pivots.size(), R"("_verticalRotateObjects": [{"ref": "gunPivot"}])");
    const std::string cams = R"(, {"ref": "rocketViewCam"}])";
    scene.replace(scene.find(cams), cams.size(), "]");
    const std::string fightCam = R"("fight": {"type": "CameraAutoRotateBehavior", "_virtualCamera": {"ref": "fightViewCam"},)";
    scene.replace(scene.find(fightCam), fightCam.size(), R"("fight": {"type": "CameraAutoRotateBehavior",)");
    // Such a rig still builds; the missing parts are reported by the check below, and by the rig
    // itself once a handler needs them.
    Load(scene);
    ContentChecks checks("scenes/rig.json");
    checks.CheckObject("turret/CameraController", typeid(CameraController), rig);
    std::string all;
    for (const ContentIssue& issue : checks.Issues()) {
        all += issue.Text() + "\n";
    }
    EXPECT_NE(all.find("_verticalRotateObjects: the rig needs two pitch pivots"), std::string::npos) << all;
    EXPECT_NE(all.find("_virtualCameras: the rig needs three virtual cameras"), std::string::npos) << all;
    EXPECT_NE(all.find("_behaviorsCamera[fight]._virtualCamera"), std::string::npos) << all;

    // The capture starts only now, so the count at the end covers the rocket signal alone.
    testing_support::LogCapture log;
    bus.Fire(Game::RocketLauncherActivateSignal{true});
    EXPECT_EQ(rig->verticalRotateObject.get(), nullptr) << "at run time the handler does nothing";
    EXPECT_EQ(log.Errors().size(), 1u);
}

// `scene` with its first `from` replaced by `to`.
std::string Edited(std::string scene, const std::string& from, const std::string& to) {
    // Throws std::out_of_range when `from` does not occur, so an edit that no longer fits the
    // scene text cannot pass unnoticed.
    scene.replace(scene.find(from), from.size(), to);
    return scene;
}

// Ends with the comma, so FightHandsTo can put a further field right behind it and the fields that
// follow stay valid JSON.
const std::string FightMode = R"("fight": {"type": "CameraAutoRotateBehavior",)";

std::string FightHandsTo(const std::string& key) {
    // RigScene itself leaves `_setCameraBehavior` out, and the fight mode then hands over to
    // "rotate".
    return Edited(RigScene(), FightMode, FightMode + R"( "_setCameraBehavior": ")" + key + R"(",)");
}

// The mode table as the game uses it: the four keys it selects, each holding
// its kind of mode, and a fight hand-over to a mode that is not a fight mode.
TEST_F(CameraRig, TheContentCheckAsksForTheFourModesAndAFightHandOverItCanMake) {
    // Where the mode table sits in the issue texts. The expected problems are whole messages built
    // on it, not fragments to search for.
    const std::string table = "scenes/rig.json: turret/CameraController._behaviorsCamera";
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> problems;
    };
    // The lists are compared in full and in order, so an extra message fails a case as well.
    // Renaming "rotate" gives two problems, because the fight mode's default hand-over loses its
    // goal along with the missing mode.
    const std::vector<Case> cases = {
        {"as authored", RigScene(), {}},
        {"no rotate mode", Edited(RigScene(), R"("rotate": {)", R"("orbit": {)"),
         {table + ": the rig needs a \"rotate\" mode (CameraRotationBehavior)",
          table + "[fight]._setCameraBehavior: the fight mode hands the aim to \"rotate\", which is not in the mode "
                  "table"}},
        {"hand-over to a missing key", FightHandsTo("rotat"),
         {table + "[fight]._setCameraBehavior: the fight mode hands the aim to \"rotat\", which is not in the mode "
                  "table"}},
        {"hand-over to the fight mode", FightHandsTo("fight"),
         {table + "[fight]._setCameraBehavior: the fight mode cannot hand the aim to \"fight\", a fight mode: it "
                  "would hand it straight back"}},
        {"tutorial mode of the wrong kind",
         Edited(RigScene(), R"("tutorial": {"type": "CameraTutorialBehavior",)",
                R"("tutorial": {"type": "CameraAutoRotateBehavior",)"),
         {table + "[tutorial]: the \"tutorial\" mode must be a CameraTutorialBehavior"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Validation works on files, so a case gets a folder of its own with one scene in it. No
        // rig is loaded; the fixture serves here for the component types its constructor
        // registers.
        testing_support::ContentFolder content;
        content.Add("rig", "scene", "scenes/rig.json", c.scene);
        std::vector<std::string> problems;
        for (const ContentIssue& issue : ContentLibrary(content.Root()).ValidateAll()) {
            // Keeps to issues about the mode table, so findings elsewhere in the scene do not
            // affect the comparison.
            if (issue.Text().find("_behaviorsCamera") != std::string::npos) {
                problems.push_back(issue.Text());
            }
        }
        EXPECT_EQ(problems, c.problems);
    }
}

// Content that slipped past the check: the fight mode's hand-over names no
// mode, or itself. It is told once and the aim goes to "rotate", on entry and
// after a turn alike, and the switch never comes back to the fight mode.
class CameraRigBadHandOver : public CameraRig, public testing::WithParamInterface<const char*> {};

TEST_P(CameraRigBadHandOver, IsToldOnceAndTheAimGoesToRotate) {
    testing_support::LogCapture log;
    Load(FightHandsTo(GetParam()));
    bus.Fire(Game::LoadingLevelSignal{true});
    bus.Fire(Game::RocketLauncherActivateSignal{false});
    // The rig refers to the object's transform, so moving the object further down is enough and
    // the target is not assigned again.
    rig->targetLook = Object("target");

    Object("target").SetPosition({10 * std::sin(glm::radians(15.0f)), 0, 10 * std::cos(glm::radians(15.0f))});
    rig->SetBehavior("fight");  // within 20 degrees: handed over inside Enter
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("rotate"));

    // Now the target lies at a heading of -90, well beyond 20 degrees, so the mode has to stay
    // current for a while before it hands over.
    Object("target").SetPosition({-10, 0, 0});
    rig->SetBehavior("fight");  // far off: handed over after the turn
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("fight"));
    // An assertion that ends the test, as the checks after it make sense only once the fight mode
    // has been left.
    ASSERT_TRUE(test.RunUntil([&] { return rig->behaviorCurrent != rig->Behavior("fight"); }, 300));
    EXPECT_EQ(rig->behaviorCurrent, rig->Behavior("rotate"));
    EXPECT_TRUE(Shown("rotateView"));
    EXPECT_FALSE(Shown("fightView"));
    // Both hand-overs ran into the same bad key on the same rig, yet a single error is expected
    // for the two.
    EXPECT_EQ(log.Errors().size(), 1u);
}

// "rotat" is a key the table does not have, "fight" is the mode's own key.
INSTANTIATE_TEST_SUITE_P(Keys, CameraRigBadHandOver, testing::Values("rotat", "fight"));

}  // namespace
}  // namespace camera_tests
