/*
 * Checks that camera shakes add up, fade back to the exact resting pose and do no harm when no
 * shaker exists. Each test runs its own small world frame by frame. The sum is testable because
 * shakes draw from the game's seeded random source, so a shake can be replayed alone; the fade is
 * checked with a camera brain driving the pose and again without one.
 */
#include "platform/core/Random.h"
#include "platform/kits/shake/CameraShaker.h"
#include "platform/kits/vcam/CameraBrain.h"
#include "platform/kits/vcam/VirtualCamera.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"

#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;

struct Offsets {
    std::vector<Vector3> position;
    std::vector<Vector3> rotation;
};

// The offsets a shaker lays over a still camera, frame by frame, for shakes
// made after seeding the game's random source with `seed` and drawing `skip`
// values first.
Offsets Record(std::uint64_t seed, int skip, const std::vector<float>& magnitudes, int frames) {
    testing_support::TestWorld test;
    CameraShaker& shaker = test.Spawn("camera").AddComponent<CameraShaker>();
    // Seeded right before the shakes, so that the same seed and skip give the same motion on every
    // run.
    Random::Seed(seed);
    for (int i = 0; i < skip; ++i) {
        (void)Random::Range(0, 1 << 30);
    }
    for (float magnitude : magnitudes) {
        shaker.ShakeOnce(magnitude, 3.0f, 0.1f, 1.0f);
    }
    Offsets offsets;
    for (int i = 0; i < frames; ++i) {
        // The frame has to run first; the offsets read afterwards belong to it.
        test.Frames(1);
        offsets.position.push_back(shaker.PositionOffset());
        offsets.rotation.push_back(shaker.RotationOffset());
    }
    return offsets;
}

TEST(CameraShake, ShakesAddUp) {
    const Offsets both = Record(11, 0, {2.0f, 0.5f}, 40);
    const Offsets first = Record(11, 0, {2.0f}, 40);
    // Skips one value, the one the first shake drew in the combined run, so this shake starts from
    // the same number as the second shake did there. It relies on a shake drawing exactly one
    // value.
    const Offsets second = Record(11, 1, {0.5f}, 40);
    float largest = 0.0f;
    for (std::size_t i = 0; i < both.position.size(); ++i) {
        EXPECT_NEAR(Distance(both.position[i], first.position[i] + second.position[i]), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(Distance(both.rotation[i], first.rotation[i] + second.rotation[i]), 0.0f, 1e-5f) << i;
        largest = std::max(largest, Magnitude(both.rotation[i]));
    }
    EXPECT_GT(largest, 0.1f) << "the shake is felt";
    // 2.5 is 2.0 + 0.5. With three channels each at most that large, the vector's length is at
    // most 2.5 times the square root of 3, about 1.73, which 1.75 rounds up.
    EXPECT_LE(largest, 2.5f * 1.75f) << "and never beyond the magnitudes together (three channels)";
}

TEST(CameraShake, FadesOutToExactlyThePoseTheCameraWasGiven) {
    testing_support::TestWorld test;
    GameObject& main = test.Spawn("Main Camera");
    main.SetTag(Camera::MainCameraTag);
    main.AddComponent<Camera>();
    // The shaker is enabled before the brain, so its system comes first: the
    // shake must still lie over the brain's pose.
    CameraShaker& shaker = main.AddComponent<CameraShaker>();
    CameraBrain& brain = main.AddComponent<CameraBrain>();
    GameObject& vcamObject = test.Spawn("vcam");
    vcamObject.GetTransform().SetPositionAndRotation({3, 4, 5}, Euler(10, 20, 0));
    vcamObject.AddComponent<VirtualCamera>();
    // One frame lets the brain move the main camera to the virtual camera's pose, which then
    // serves as the resting pose.
    test.Frames(1);
    const Vector3 restPosition = main.GetTransform().Position();
    const Quaternion restRotation = main.GetTransform().Rotation();
    ASSERT_EQ(restPosition, Vector3(3, 4, 5));

    EXPECT_TRUE(CameraShaker::Shake(2.0f, 2.0f, 0.1f, 1.0f));
    EXPECT_EQ(CameraShaker::Instance(), &shaker);
    float moved = 0.0f;
    for (int i = 0; i < 30; ++i) {
        test.Frames(1);
        moved = std::max(moved, Distance(main.GetTransform().Position(), restPosition));
        // The shake must not leak into the brain's output, or later frames would build on a shaken
        // pose.
        EXPECT_EQ(brain.Output().position, restPosition) << "the brain's own picture is unshaken";
    }
    EXPECT_GT(moved, 0.01f);
    // Together with the 30 frames above, this outlasts the 0.1 and 1.0 seconds given to the shake.
    test.RunFor(1.2);
    EXPECT_EQ(shaker.ActiveShakes(), 0u);
    // Exact equality on purpose: a small remainder after each shake would add up to a drifting
    // camera.
    EXPECT_EQ(main.GetTransform().Position(), restPosition);
    EXPECT_EQ(main.GetTransform().Rotation(), restRotation);

    // Without a brain the shaker restores the pose it found, exactly.
    brain.SetEnabled(false);
    main.GetTransform().SetPositionAndRotation({1, 2, 3}, Euler(0, 45, 0));
    shaker.ShakeOnce(1.0f, 5.0f, 0.0f, 0.5f);
    test.Frames(10);
    // Shows that the shake did move the camera, so the exact match below means it was put back.
    EXPECT_NE(main.GetTransform().Position(), Vector3(1, 2, 3));
    test.RunFor(1.0);
    EXPECT_EQ(main.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(main.GetTransform().Rotation(), Euler(0, 45, 0));
}

TEST(CameraShake, WithoutAShakerAShakeIsALoggedErrorNotACrash) {
    testing_support::TestWorld test;
    testing_support::LogCapture log;
    EXPECT_EQ(CameraShaker::Instance(), nullptr);
    // The static call reports failure by returning false, so callers need not check for a shaker
    // first.
    EXPECT_FALSE(CameraShaker::Shake(2.0f, 2.0f, 0.1f, 1.0f));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"No camera shaker is enabled: the shake is skipped"}));
}

}  // namespace
