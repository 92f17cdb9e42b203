/*
 * Loads the pack's own vehicle into a test world and checks how its authored objects work
 * together: the rocket launcher, the aim fallback and the gun's materials. The fixture sets the
 * same route and ground for each test. The tests then reach objects by their names in the pack,
 * turn or move them, fire signals on the bus and let the world run.
 */
#include "support/PackWorld.h"
#include "weapons/RocketLauncher.h"

#include "platform/math/MathTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::PackWorld;
using Json = PackWorld::Json;
using namespace Implementations::Game;

constexpr const char* GlowGuid = "4010760ef34f33ccd48689b2016a73f7";
constexpr const char* GunSmokeGuid = "a34bec2ccaf455670341c3e6107de294";

// The pack's vehicle at rest on a straight route over open ground.
struct PackVehicle : ::testing::Test {
    PackVehicle() {
        Json objects = PackWorld::VehicleOnRoute({0, 0, 0}, {0, 0, 40});
        objects.push_back(PackWorld::Ground());
        pack.Load(objects);
    }
    PackWorld pack;
};

TEST_F(PackVehicle, ARocketFiredAtTheSkyFliesOnAwayFromTheVehicle) {
    // Content problems are checked first, so that a broken pack shows up here and not as a rocket
    // that misbehaves.
    EXPECT_TRUE(pack.Problems().empty()) << ::testing::PrintToString(pack.Problems());
    auto& launcher = pack.Get<Implementations::Weapon::RocketLauncher>("Rocket Launcher");
    // The camera and the launcher look 20 degrees up, where nothing is.
    const platform::Quaternion up = platform::Euler({-20.0f, 0.0f, 0.0f});
    // Both have to turn: with only one of them raised, the aim and the launch direction would
    // differ. A negative angle about x looks up.
    pack.Get<platform::Camera>("Player Vehicle").GetTransform().SetRotation(up);
    pack.Get<platform::Transform>("Launcher Pivot").SetLocalRotation(up);

    launcher.Shoot();
    pack.world.RunFor(1.0);
    platform::GameObject* rocket = pack.FindAnywhere("Rocket");
    ASSERT_NE(rocket, nullptr) << "no rocket came";
    EXPECT_TRUE(rocket->ActiveSelf());
    // The body still being active after a second is the sign that the rocket hit nothing on the
    // way.
    platform::GameObject* body = rocket->FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->ActiveSelf()) << "the rocket blew up";
    EXPECT_GT(platform::Distance(rocket->GetTransform().Position(), pack.player->GetTransform().Position()), 30.0f);
}

TEST_F(PackVehicle, AFallbackAimPointAtTheMuzzleIsAContentProblem) {
    const platform::Vector3 muzzle = pack.Get<platform::Transform>("Launch Point").Position();
    // Half a unit in front of the muzzle is already too near. The check must give exactly one
    // problem, and it must name the field to correct.
    pack.Get<platform::Transform>("Aim Fallback").SetPosition(muzzle + platform::Vector3{0.0f, 0.0f, 0.5f});
    const std::vector<std::string> problems = pack.Problems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("_fakeShootPoint"), std::string::npos) << problems[0];
}

TEST_F(PackVehicle, TheBarrelStillGlowsWithItsHeatAfterTheFirstDamageLook) {
    pack.bus.Fire(LevelStartedSignal{});
    // The maximum health is fixed 1500 ms after the level start. A hit before that would bring no
    // damage look, and MaxHealth would still be 0.
    pack.world.RunFor(1.6);
    pack.player->GetDamage(0.35f * pack.player->MaxHealth());  // 65 % left
    ASSERT_TRUE(pack.Get<platform::Transform>("Smoke").GetGameObject().ActiveSelf());
    // Sixty shots give 120, so each signal adds 2 to the heat.
    for (int shot = 0; shot < 60; ++shot) {  // heat 120 of 150
        pack.bus.Fire(AimAnimationSignal{true});
    }

    auto& barrel = pack.Get<platform::MeshRenderer>("Gun Body");
    ASSERT_GE(barrel.materials.size(), 2u);
    EXPECT_EQ(barrel.materials.SharedMaterial(0), platform::RenderAssets::GetMaterial(GunSmokeGuid));
    const platform::Material& glow = *platform::RenderAssets::GetMaterial(GlowGuid);
    // The damage look replaces slot 0 only. Slot 1 keeps the glow's colour and emission, while its
    // alpha follows the heat, so alpha is compared with a number and not with the glow asset.
    const platform::Material& slot = barrel.materials.Shared(1);
    EXPECT_FLOAT_EQ(slot.color.r, glow.color.r);
    EXPECT_FLOAT_EQ(slot.color.g, glow.color.g);
    EXPECT_FLOAT_EQ(slot.color.b, glow.color.b);
    EXPECT_NEAR(slot.color.a, 0.45f, 1e-4f);
    EXPECT_EQ(slot.emission, glow.emission);
}

}  // namespace
