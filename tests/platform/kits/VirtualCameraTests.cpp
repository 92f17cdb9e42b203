/*
 * Shows which virtual camera the brain picks and how it moves the real camera to it. The fixture
 * puts a Camera and a CameraBrain on one object, and Virtual adds candidates with a priority, a
 * pose and a field of view. Each test changes the candidates, runs frames and reads the result
 * from the brain's transform and the Camera. The choice and the pose are refreshed by a frame, so
 * a change shows only after the next call to Frames.
 */
#include "platform/kits/vcam/CameraBrain.h"
#include "platform/kits/vcam/VirtualCamera.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Moves its object in LateUpdate, as a rig that aims late in the frame does.
class LateMover : public Component {
public:
    // Moves by 1 along x per frame, so a pose taken before this ran would be off by exactly 1.
    void LateUpdate() override { GetTransform().SetPosition(GetTransform().Position() + Vector3(1, 0, 0)); }
};

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        GameObject& main = test.Spawn("Main Camera");
        main.SetTag(Camera::MainCameraTag);
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
    }

    // The object is spawned active, and hiding it comes last, after priority and pose are set. A
    // camera created with shown set to false is therefore already out of the running when the
    // first frame is drawn.
    VirtualCamera& Virtual(const char* name, int priority, Vector3 position, float fieldOfView, bool shown = true) {
        GameObject& object = test.Spawn(name);
        object.GetTransform().SetPosition(position);
        VirtualCamera& vcam = object.AddComponent<VirtualCamera>();
        vcam.SetPriority(priority);
        vcam.SetFieldOfView(fieldOfView);
        object.SetActive(shown);
        return vcam;
    }

    Vector3 CameraPosition() const { return brain->GetTransform().Position(); }

    testing_support::TestWorld test;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityShownCameraAndTheLatestShownOnATie) {
    // Without a blend time each change is a cut, so one frame is enough to compare positions
    // exactly.
    brain->SetDefaultBlend(0.0f);
    VirtualCamera& low = Virtual("low", 5, {1, 0, 0}, 60);
    VirtualCamera& high = Virtual("high", 20, {2, 0, 0}, 60, false);
    VirtualCamera& peer = Virtual("peer", 20, {3, 0, 0}, 60, false);
    test.Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), &low);
    EXPECT_EQ(CameraPosition(), Vector3(1, 0, 0));

    // Each row starts from the state the row before it left, so the order matters. The expected
    // camera is the one with the highest priority among those shown, and between the two at 20 the
    // one activated most recently.
    const struct {
        VirtualCamera* change;
        bool shown;
        VirtualCamera* expected;
    } steps[] = {
        {&peer, true, &peer},   // higher priority wins
        {&high, true, &high},   // a tie goes to the one shown last
        {&peer, false, &high},  // hiding the loser changes nothing
        {&peer, true, &peer},   // shown again: now it is the latest
        {&peer, false, &high},
        {&high, false, &low},
    };
    for (const auto& step : steps) {
        step.change->GetGameObject().SetActive(step.shown);
        test.Frames(1);
        EXPECT_EQ(brain->ActiveCamera(), step.expected) << step.change->GetGameObject().Name() << " " << step.shown;
        EXPECT_EQ(CameraPosition(), step.expected->GetTransform().Position());
    }
    low.GetGameObject().SetActive(false);
    test.Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), nullptr);
    // The low camera was the last one followed, so its position (1, 0, 0) remains.
    EXPECT_EQ(CameraPosition(), Vector3(1, 0, 0)) << "with nothing shown the camera stays";
}

TEST_F(CameraBrainTest, BlendsPositionRotationAndFieldOfViewEasedOverTheDefaultBlend) {
    brain->SetDefaultBlend(1.0f);
    Virtual("start", 10, {0, 0, 0}, 60);
    test.Frames(1, 0.25f);
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, 0)) << "the first camera is a cut";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    VirtualCamera& side = Virtual("side", 20, {10, 0, 0}, 40);
    side.GetTransform().SetRotation(Euler(0, 90, 0));
    // The frame counts add up: after 1, 3 and 5 frames of 0.25 s the blend has run for 0, 0.5 and
    // 1 s. The first frame only starts the blend and uses up none of its time.
    const struct {
        int frames;
        float x, fieldOfView, yaw;
    } points[] = {
        {1, 0.0f, 60.0f, 0.0f},    // blend at 0: still the previous picture
        {2, 5.0f, 50.0f, 45.0f},   // half the time, half the way (ease in-out is symmetric)
        {2, 10.0f, 40.0f, 90.0f},  // full time: exactly the new camera
    };
    for (const auto& point : points) {
        test.Frames(point.frames, 0.25f);
        EXPECT_NEAR(CameraPosition().x, point.x, 1e-4f);
        EXPECT_NEAR(camera->fieldOfView, point.fieldOfView, 1e-4f);
        EXPECT_NEAR(Angle(brain->GetTransform().Rotation(), Euler(0, point.yaw, 0)), 0.0f, 0.05f);
    }
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(10, 0, 0));
    // The value fits 3t² - 2t³: 0.1875 - 0.03125 = 0.15625, less than the 0.25 of a linear blend.
    EXPECT_NEAR(CameraBrain::EaseInOut(0.25f), 0.15625f, 1e-6f) << "slow at the start";
}

TEST_F(CameraBrainTest, ABlendTimeWrittenDuringABlendTakesEffectOnTheNextBlend) {
    brain->SetDefaultBlend(1.0f);
    Virtual("a", 10, {0, 0, 0}, 60);
    test.Frames(1, 0.25f);
    Virtual("b", 20, {8, 0, 0}, 60);
    test.Frames(1, 0.25f);  // the blend to b begins
    brain->SetDefaultBlend(0.25f);
    test.Frames(2, 0.25f);
    // Two frames after its start the blend is 0.5 s old, half way to x = 8. Had the new 0.25 s
    // applied to it, the camera would already have arrived.
    EXPECT_NEAR(CameraPosition().x, 4.0f, 1e-4f) << "the running blend keeps its 1 s";
    test.Frames(2, 0.25f);
    EXPECT_EQ(CameraPosition(), Vector3(8, 0, 0));

    Virtual("c", 30, {8, 0, 4}, 60);
    test.Frames(1, 0.25f);
    // The start frame still shows the old picture at z = 0, and a single further frame then covers
    // the whole 0.25 s.
    EXPECT_NEAR(CameraPosition().z, 0.0f, 1e-4f);
    test.Frames(1, 0.25f);
    EXPECT_EQ(CameraPosition(), Vector3(8, 0, 4)) << "the next blend lasts the new 0.25 s";
}

TEST_F(CameraBrainTest, FramesFollowAndLookAtTargetsAsTheyStandAfterLateUpdate) {
    brain->SetDefaultBlend(0.0f);
    GameObject& turret = test.Spawn("turret");
    turret.GetTransform().SetPosition({0, 0, 10});
    turret.GetTransform().SetRotation(Euler(0, 90, 0));  // facing +x
    turret.AddComponent<LateMover>();
    GameObject& target = test.Spawn("target");
    target.GetTransform().SetPosition({50, 0, 10});

    VirtualCamera& vcam = Virtual("chase", 10, {0, 0, 0}, 45);
    vcam.SetFollow(turret.GetTransform());
    vcam.SetFollowOffset({0, 2, -5});  // above and behind, in the turret's axes
    test.Frames(1);
    // LateUpdate has moved the turret to x = 1. It faces +x, so 5 behind it is x = -4, and the 2
    // above gives y = 2.
    EXPECT_NEAR(Distance(CameraPosition(), Vector3(1 - 5, 2, 10)), 0.0f, 1e-4f)
        << "the turret's LateUpdate move of this frame is in the picture";
    EXPECT_NEAR(Angle(brain->GetTransform().Forward(), Axis::Right), 0.0f, 0.01f) << "it looks along the turret";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);

    vcam.SetLookAt(target.GetTransform());
    vcam.SetLookAtOffset({0, 2, 0});
    test.Frames(1);
    // The turret has moved on again, so the eye is read back instead of being written as a
    // constant; it should stand near (-3, 2, 10). The aim point is the target plus its offset,
    // (50, 2, 10). Leaving the offset out would tip the view down by about 2 degrees, far beyond
    // the tolerance.
    const Vector3 eye = CameraPosition();
    EXPECT_NEAR(Angle(brain->GetTransform().Forward(), Vector3(50, 2, 10) - eye), 0.0f, 0.01f);
}

}  // namespace
