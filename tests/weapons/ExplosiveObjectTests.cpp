#include "weapons/WeaponStage.h"

#include "weapons/ExplosiveObject.h"

#include <gtest/gtest.h>

#include <string>

namespace weapon_testing {
namespace {

std::string Barrel(const std::string& name) {
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "tag": "ExplosiveObject", "components": [
        {"type": "TestSolid"}, {"type": "TestSphere", "id": ")" + name + R"(-sphere"},
        {"type": "TestBomb", "id": ")" + name + R"(-bomb"}, {"type": "TestShootingTarget", "id": ")" + name + R"(-view"},
        {"type": "ExplosiveObject", "_zoneSettings": {"Radius": 6, "ForceFactor": 4},
         "_sphereCollider": {"ref": ")" + name + R"(-sphere"}, "_destructionBomb": {"ref": ")" + name + R"(-bomb"},
         "_shootingController": {"ref": ")" + name + R"(-view"}, "_meshes": [{"ref": ")" + name + R"(-mesh"}]}],
        "children": [{"id": ")" + name + R"(-mesh", "name": ")" + name + R"(-mesh"}]})";
}

class Barrels : public ::testing::Test {
protected:
    void Load(const std::string& more = "") {
        stage.Load(Barrel("barrel") + "," + Barrel("other") + R"(,
            {"id": "soldier", "name": "soldier", "position": [1, 0, 0], "components": [{"type": "TestEnemyBody"}],
             "children": [
                {"id": "torso", "name": "torso", "tag": "Enemy", "components": [{"type": "TestBone", "body": {"ref": "soldier"}}]},
                {"id": "leg", "name": "leg", "tag": "Enemy", "components": [{"type": "TestBone", "body": {"ref": "soldier"}}]}]},
            {"id": "car", "name": "car", "tag": "EnemyCar", "components": [{"type": "TestVehicleTarget", "health": 30000}]},
            {"id": "heli", "name": "heli", "tag": "Helicopter", "components": [{"type": "TestVehicleTarget"}]})" + more);
        stage.test.Frames(1);
        stage.recorder.Listen<PraiseIconsSignal>();
    }
    ExplosiveObject& Get(const char* name) { return stage.Get<ExplosiveObject>(name); }
    void Touch(const char* barrel, const char* other) { Get(barrel).OnContact(stage.Object(other)); }

    WeaponStage stage;
};

TEST_F(Barrels, ADetonationShakesPraisesHidesGrowsTheBlastAndSwitchesOffOnTime) {
    Load();
    EXPECT_EQ(Get("barrel").Explosion(), AimShotSignal::ShootResult::Kill);
    EXPECT_EQ(stage.shakes, 1);
    ASSERT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 1u);
    EXPECT_EQ(stage.recorder.Last<PraiseIconsSignal>().State, PraiseIconsSignal::namePraise::explosiveKill);
    EXPECT_EQ(stage.Get<TestBomb>("barrel").explosions, 1);
    EXPECT_EQ(stage.Get<TestSphere>("barrel").radius, 6.0f);
    EXPECT_FALSE(stage.Get<TestSolid>("barrel").Enabled());
    EXPECT_FALSE(stage.Object("barrel-mesh").ActiveSelf());
    stage.test.RunFor(0.07);
    EXPECT_TRUE(stage.Get<TestSphere>("barrel").Enabled());
    stage.test.RunFor(0.06);
    EXPECT_FALSE(stage.Get<TestSphere>("barrel").Enabled());
    stage.test.RunFor(4.3);
    EXPECT_TRUE(stage.Object("barrel").ActiveSelf());
    stage.test.RunFor(0.1);
    EXPECT_FALSE(stage.Object("barrel").ActiveSelf());
}

TEST_F(Barrels, TheBlastHitsASoldierOnceEverCarsPerColliderAndSparesHelicopters) {
    Load();
    Get("barrel").Explosion();
    Touch("barrel", "torso");
    Touch("barrel", "leg");
    Get("barrel").Explosion();
    Touch("barrel", "torso");
    EXPECT_EQ(stage.Get<TestEnemyBody>("soldier").hits, 1);
    EXPECT_EQ(stage.Get<TestBone>("torso").damages, std::vector<int>{10000});
    EXPECT_EQ(stage.Get<TestBone>("torso").lastMultiply, 4.0f);
    EXPECT_EQ(stage.Get<TestBone>("torso").lastDirection.x, 1.0f);
    Touch("barrel", "car");
    Touch("barrel", "car");  // its second collider
    EXPECT_EQ(stage.Get<TestVehicleTarget>("car").damages, (std::vector<int>{10000, 10000}));
    Touch("barrel", "heli");
    EXPECT_TRUE(stage.Get<TestVehicleTarget>("heli").damages.empty());
}

TEST_F(Barrels, TwoBarrelsInEachOthersBlastEachPraiseAndShakeOnce) {
    Load();
    Get("barrel").Explosion();
    Touch("barrel", "other");  // the contact the first blast reports
    EXPECT_EQ(stage.shakes, 2);
    EXPECT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 2u);
    EXPECT_FALSE(stage.Object("other-mesh").ActiveSelf());
}

TEST_F(Barrels, CanShootSwitchesTheTargetTestAndOffAlsoEndsItsView) {
    Load();
    Get("barrel").CanShoot(true);
    Get("barrel").CanShoot(false);
    EXPECT_EQ(stage.Get<TestShootingTarget>("barrel").calls,
              (std::vector<std::string>{"on", "off", "out of view"}));
}

}  // namespace
}  // namespace weapon_testing
