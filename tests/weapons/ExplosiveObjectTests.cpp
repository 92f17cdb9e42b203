/*
 * Sets off barrels and checks what a detonation does at once, what it does later and what it does
 * to the objects its blast touches. Each test loads a JSON scene and calls Explosion on a barrel.
 * Most then pass contacts in by hand, while the last lets the physics world report them. Results
 * are read from the stage's shake counter, the recorded praise signals and the damage lists of the
 * test bodies. The recorder has to listen before the explosion, since the praise is expected as
 * soon as Explosion returns.
 */
#include "weapons/WeaponStage.h"

#include "weapons/ExplosiveObject.h"

#include <gtest/gtest.h>

#include <string>

namespace weapon_testing {
namespace {

// A barrel at x with a box the gun can hit and a standing blast sphere of radius 0.
std::string Barrel(const std::string& name, float x) {
    // Every id is built from the barrel's name, so two barrels can share a scene without their
    // refs crossing: "barrel" gives "barrel-sphere", "barrel-bomb", "barrel-view" and
    // "barrel-mesh".
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "tag": "ExplosiveObject", "position": [)" +
           std::to_string(x) + R"(, 0, 0], "components": [
        {"type": "BoxCollider"}, {"type": "SphereCollider", "id": ")" + name + R"(-sphere", "_isTrigger": true, "_radius": 0},
        {"type": "DestructionBomb", "id": ")" + name + R"(-bomb"}, {"type": "ShootingController", "id": ")" + name + R"(-view"},
        {"type": "ExplosiveObject", "_zoneSettings": {"Radius": 6, "ForceFactor": 4},
         "_sphereCollider": {"ref": ")" + name + R"(-sphere"}, "_destructionBomb": {"ref": ")" + name + R"(-bomb"},
         "_shootingController": {"ref": ")" + name + R"(-view"}, "_meshes": [{"ref": ")" + name + R"(-mesh"}]}],
        "children": [{"id": ")" + name + R"(-mesh", "name": ")" + name + R"(-mesh"}]})";
}

class Barrels : public ::testing::Test {
protected:
    // The text in more is pasted behind the last object of the list, so it has to begin with a
    // comma when it is not empty.
    void Load(const std::string& more = "") {
        stage.Load(Barrel("barrel", 0) + "," + Barrel("other", 20) + R"(,
            {"id": "soldier", "name": "soldier", "position": [1, 0, 0], "components": [{"type": "TestEnemyBody"}],
             "children": [
                {"id": "torso", "name": "torso", "tag": "Enemy", "components": [
                    {"type": "EnemyBone", "_forceDirection": 1, "body": {"ref": "soldier"}}]},
                {"id": "leg", "name": "leg", "tag": "Enemy", "components": [
                    {"type": "EnemyBone", "_forceDirection": 1, "body": {"ref": "soldier"}}]}]},
            {"id": "car", "name": "car", "tag": "EnemyCar", "components": [{"type": "TestEnemyBody", "health": 30000}]},
            {"id": "heli", "name": "heli", "tag": "Helicopter", "components": [{"type": "TestEnemyBody"}]})" + more);
        stage.test.Frames(1);
        stage.recorder.Listen<PraiseIconsSignal>();
    }
    ExplosiveObject& Get(const char* name) { return stage.Get<ExplosiveObject>(name); }
    // Hands the contact straight to the barrel, so distance plays no part: "other" stands 20 units
    // away, outside the blast radius of 6, and can still be touched.
    void Touch(const char* barrel, const char* other) { Get(barrel).OnContact(stage.Object(other)); }

    WeaponStage stage;
};

TEST_F(Barrels, ADetonationShakesPraisesHidesGrowsTheBlastAndSwitchesOffOnTime) {
    Load();
    EXPECT_EQ(Get("barrel").Explosion(), AimShotSignal::ShootResult::Kill);
    EXPECT_EQ(stage.shakes, 1);
    ASSERT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 1u);
    EXPECT_EQ(stage.recorder.Last<PraiseIconsSignal>().State, PraiseIconsSignal::namePraise::explosiveKill);
    EXPECT_EQ(stage.Get<platform::SphereCollider>("barrel").Radius(), 6.0f);
    EXPECT_FALSE(stage.Get<platform::BoxCollider>("barrel").Enabled());
    EXPECT_FALSE(stage.Object("barrel-mesh").ActiveSelf());
    // Brackets the life of the blast sphere: still on after 70 ms, off by 130 ms.
    stage.test.RunFor(0.07);
    EXPECT_TRUE(stage.Get<platform::SphereCollider>("barrel").Enabled());
    stage.test.RunFor(0.06);
    EXPECT_FALSE(stage.Get<platform::SphereCollider>("barrel").Enabled());
    // The object outlives its blast: it is active 4.43 s after the explosion and off by 4.53 s, so
    // the switch-off falls in that 100 ms window.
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
    // A second explosion does not make the soldier hittable again; the list still holds the single
    // 10000 from the torso.
    Get("barrel").Explosion();
    Touch("barrel", "torso");
    EXPECT_EQ(stage.Get<TestEnemyBody>("soldier").damages, std::vector<int>{10000});
    EXPECT_EQ(stage.Get<TestEnemyBody>("soldier").lastForce.x, 4.0f);  // 1 unit away, push factor 4
    Touch("barrel", "car");
    // Cars have no such memory, so each contact adds another 10000.
    Touch("barrel", "car");  // its second collider
    EXPECT_EQ(stage.Get<TestEnemyBody>("car").damages, (std::vector<int>{10000, 10000}));
    Touch("barrel", "heli");
    EXPECT_TRUE(stage.Get<TestEnemyBody>("heli").damages.empty());
}

TEST_F(Barrels, TwoBarrelsInEachOthersBlastEachPraiseAndShakeOnce) {
    Load();
    Get("barrel").Explosion();
    // The count goes from one to two inside this call, with no physics step in between.
    Touch("barrel", "other");  // the contact the first blast reports
    EXPECT_EQ(stage.shakes, 2);
    EXPECT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 2u);
    EXPECT_FALSE(stage.Object("other-mesh").ActiveSelf());
}

// The chain on the real physics world: the first blast sphere grows over the
// second barrel's box, whose enter sets it off at the next physics step.
TEST_F(Barrels, ABlastThatReachesAnotherBarrelSetsItOffThroughItsContact) {
    // The boxes stand 4 units apart and the blast radius is 6, so the grown sphere covers the
    // second barrel's centre. The barrels of Load() are 20 apart and would not reach each other.
    stage.Load(Barrel("first", 0) + "," + Barrel("second", 4));
    stage.test.Frames(1);
    stage.recorder.Listen<PraiseIconsSignal>();
    Get("first").Explosion();
    EXPECT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 1u);
    // Right after Explosion the count is still 1, because the second barrel needs the physics
    // world to report the contact.
    stage.Steps(2);
    EXPECT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 2u);
    EXPECT_EQ(stage.shakes, 2);
    EXPECT_FALSE(stage.Object("second-mesh").ActiveSelf());
    stage.Steps(10);
    EXPECT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 2u);  // spent boxes and spheres end the chain
}

}  // namespace
}  // namespace weapon_testing
