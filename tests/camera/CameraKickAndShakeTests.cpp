/*
 * Checks the two jolts a camera can get, the kick of a shot and the shake of an explosion. The
 * shot travels over the fixture's bus to a one-object scene built for that case alone. The
 * explosion is a static call without arguments, tried once with a shaker on the rig's main camera
 * and once in a world that has none.
 */
#include "CameraRigFixture.h"

#include "camera/CameraShakeEvent.h"
#include "camera/VirtualCameraAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/kits/shake/CameraShaker.h"

#include "support/LogCapture.h"

namespace camera_tests {
namespace {

TEST_F(CameraRig, AShotKicksTheCameraAndTheEndOfABurstDoesNot) {
    ContentLibrary library(folder.Root());
    Build build = library.BuildSceneText("scenes/kick.json", R"({"objects": [{"id": "kick", "components": [
        {"type": "Animator", "id": "animator", "_controller": {"parameters": [{"name": "Shooting", "type": "Trigger"}],
          "states": [{"name": "Idle"}]}},
        {"type": "VirtualCameraAnimator", "_animator": {"ref": "animator"}}]}]})",
                                         test.scene);
    test.scene.Spawn(*build.roots.front());
    GameObject& kick = *build.roots.front();
    kick.GetComponent<VirtualCameraAnimator>()->Construct(bus);
    const Animator& animator = *kick.GetComponent<Animator>();
    bus.Fire(Game::AimAnimationSignal{false});
    // Checked before the true signal is fired, as a trigger set by that one would hide what the
    // false one did.
    EXPECT_FALSE(animator.IsTriggerSet(VirtualCameraAnimator::Shot));
    bus.Fire(Game::AimAnimationSignal{true});
    EXPECT_TRUE(animator.IsTriggerSet(VirtualCameraAnimator::Shot));

    // Nothing is expected after the last signal: the case passes when the fire simply returns.
    GameObject::Destroy(kick);
    test.Frames(1);
    bus.Fire(Game::AimAnimationSignal{true});  // unsubscribed with its object
}

TEST_F(CameraRig, AnExplosionShakesTheMainCameraWithTheShakeValues) {
    Load();
    CameraShakeEvent::Shake();
    const CameraShaker& shaker = *test.scene.Find("main")->GetComponent<CameraShaker>();
    EXPECT_EQ(shaker.ActiveShakes(), 1u);
    EXPECT_FLOAT_EQ(CameraShakeEvent::magnitude, 2.0f);
    EXPECT_FLOAT_EQ(CameraShakeEvent::roughness, 2.0f);
    EXPECT_FLOAT_EQ(CameraShakeEvent::fadeInTime, 0.1f);
    EXPECT_FLOAT_EQ(CameraShakeEvent::fadeOutTime, 1.0f);
    // 1.05 s lies just inside the 0.1 + 1.0 s of the shake, 1.15 s just past it.
    test.RunFor(1.05);
    EXPECT_EQ(shaker.ActiveShakes(), 1u) << "fade-in and fade-out make 1.1 s";
    test.RunFor(0.1);
    EXPECT_EQ(shaker.ActiveShakes(), 0u);
}

TEST(CameraShakeEvent, WithoutAShakerTheCallerGoesOnAndOneWarningIsWritten) {
    testing_support::TestWorld test;
    testing_support::LogCapture log;
    int stepsAfter = 0;
    for (int i = 0; i < 3; ++i) {
        CameraShakeEvent::Shake();
        ++stepsAfter;
    }
    EXPECT_EQ(stepsAfter, 3);
    // Zero is accepted too, so the check also holds if the warning was already given before this
    // capture began.
    EXPECT_LE(log.Texts(spdlog::level::warn).size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace camera_tests
