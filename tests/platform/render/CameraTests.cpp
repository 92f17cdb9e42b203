/*
 * Checks a camera's projection in both directions, its frustum test and the choice of the main
 * camera. Cameras are components on objects spawned in a test world, and their view follows from
 * the object's transform and the shared screen size. Expected pixels assume a 1280 by 720 screen,
 * with its middle at 640, 360, and a vertical field of view of 60 degrees.
 */
#include "platform/render/Camera.h"

#include "platform/math/QuaternionMath.h"
#include "platform/render/Screen.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testing_support::TestWorld;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
    // A distance equal to the tolerance still passes. If a coordinate is NaN the comparison is
    // false, so the check fails as it should.
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is global. It is reset before and after each test because one of them
    // changes it, and the pixels expected elsewhere depend on the default.
    void SetUp() override { Screen::ResetSize(); }
    void TearDown() override { Screen::ResetSize(); }

    Camera& MakeCamera(const Vector3& position, const Quaternion& rotation) {
        GameObject& object = test.Spawn("camera");
        object.GetTransform().SetPositionAndRotation(position, rotation);
        return object.AddComponent<Camera>();
    }

    TestWorld test;
};

TEST_F(CameraTest, ProjectsWithTheEnginesHandednessAndRoundTripsScreenPoints) {
    Camera& camera = MakeCamera({0, 0, 0}, Identity());
    // Ahead on the axis lands in the middle; right is right and up is up.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f));
    const Vector3 rightUp = camera.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(rightUp.x, 640);
    EXPECT_GT(rightUp.y, 360);
    // The top edge of the picture is half the vertical field of view up.
    const float top = 10 * std::tan(glm::radians(30.0f));
    // Half of 60 degrees at depth 10 gives 10 * tan(30°), about 5.77 units up, which must land on
    // y 720. Screen y therefore grows upwards.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 10}).y, 720, 1e-2f);
    // Behind the eye the depth is negative.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0);

    // A turned, moved camera, at two screen sizes: world -> screen -> world
    // comes back, and the ray through a pixel passes through the point.
    Camera& turned = MakeCamera({3, 4, -7}, Euler(20, -35, 0));
    // The camera was made before the size changes, so it has to use the current size at each call.
    // The two sizes give a wide and a tall picture.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        Screen::SetSize(width, height);
        for (const Vector3& world : {Vector3(3, 4, 5), Vector3(-2, 1, 0), Vector3(10, -3, 20)}) {
            const Vector3 screen = turned.WorldToScreenPoint(world);
            ASSERT_GT(screen.z, 0);
            EXPECT_TRUE(Near(turned.ScreenToWorldPoint(screen), world, 1e-3f));
            const Ray ray = turned.ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            // The direction has length 1, so this dot product is the distance along the ray to the
            // point nearest the target. If the ray passes through the target, GetPoint gives the
            // target back.
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_TRUE(Near(ray.GetPoint(along), world, 1e-3f));
            // Measures depth along the view direction, not distance from the eye. A ray away from
            // the centre starts further from the eye than nearClipPlane, yet at that same depth.
            EXPECT_NEAR(glm::dot(ray.origin - turned.GetTransform().Position(), turned.GetTransform().Forward()),
                        turned.nearClipPlane, 1e-4f)
                << "the ray starts on the near plane";
        }
    }
}

TEST_F(CameraTest, FrustumTestKeepsBoxesInsideOrCrossingAndDropsTheRest) {
    Camera& camera = MakeCamera({0, 0, 0}, Identity());
    // Set before the planes are calculated, since they are built from the camera's values at that
    // moment.
    camera.farClipPlane = 100;
    const FrustumPlanes planes = camera.CalculateFrustumPlanes();
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // About 5.77 * 1.78 = 10.26. The box at edge + 4 is clearly outside, while the one centred on
    // the edge is cut by the plane and must be kept.
    const float edge = 10 * std::tan(glm::radians(30.0f)) * 1280.0f / 720.0f;  // right edge at depth 10
    const Case cases[] = {
        {"in front", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
        {"beside, right", {{edge + 4, 0, 10}, {1, 1, 1}}, false},
        {"beside, below", {{0, -20, 10}, {1, 1, 1}}, false},
        {"straddling the right plane", {{edge, 0, 10}, {1, 1, 1}}, true},
        {"straddling the near plane", {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, true},
        {"straddling the far plane", {{0, 0, 100}, {1, 1, 1}}, true},
        {"past the far plane", {{0, 0, 110}, {1, 1, 1}}, false},
        {"around the whole view", {{0, 0, 0}, {500, 500, 500}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestPlanesAABB(planes, c.box), c.visible) << c.what;
    }
    // Turning the camera round brings the box behind into view.
    camera.GetTransform().SetRotation(Euler(0, 180, 0));
    // The planes are calculated again after the turn; the earlier ones still describe the old
    // view.
    EXPECT_TRUE(TestPlanesAABB(camera.CalculateFrustumPlanes(), {{0, 0, -10}, {1, 1, 1}}));
    EXPECT_FALSE(TestPlanesAABB(camera.CalculateFrustumPlanes(), {{0, 0, 10}, {1, 1, 1}}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    Camera& plain = MakeCamera({0, 0, 0}, Identity());
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged cameras are not the main one";
    Camera& first = MakeCamera({0, 0, 0}, Identity());
    first.GetGameObject().SetTag("MainCamera");
    // Tagged as well but created later, so it becomes the main camera only when the first one
    // drops out.
    Camera& second = MakeCamera({0, 0, 0}, Identity());
    second.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabling the first camera again puts it back in its place, since the choice is made from the
    // current state.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    GameObject::Destroy(first.GetGameObject());
    // Lets a frame pass so that the destruction is carried out. The second camera is still on an
    // inactive object, so no candidate remains.
    test.Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)plain;
}

}  // namespace
