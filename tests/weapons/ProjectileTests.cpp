/*
 * Flies rockets and tank shells from Shot to their return to the pool, and checks what their
 * contacts do on the way. Shot takes a target point and a damage; the flight then moves once per
 * physics step and detonates near the target. Contacts are handed in by the tests through
 * OnContact, so hits do not depend on the blast really reaching anyone. A timer later switches the
 * object off, which returns it to the pool. The last part runs the content checks on loaded
 * components with bad values.
 */
#include "weapons/WeaponStage.h"

#include "player/PlayerController.h"
#include "weapons/ExplosiveObject.h"
#include "weapons/OverheatMachineGun.h"
#include "weapons/PlayerProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/TankProjectile.h"

#include "platform/content/ContentChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace weapon_testing {
namespace {

// A soldier: a body with a torso and a head bone, tagged "Enemy".
std::string Soldier(const std::string& name, float z, bool dead = false) {
    // Both bones refer to the same body, so hits on torso and head land in one damage list. The
    // bones can be told apart by the suffixes "-torso" and "-head".
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "position": [0, 1, )" + std::to_string(z) +
           R"(], "components": [{"type": "TestEnemyBody", "dead": )" + (dead ? "true" : "false") + R"(}],
             "children": [
               {"id": ")" + name + R"(-torso", "name": ")" + name + R"(-torso", "tag": "Enemy",
                "components": [{"type": "EnemyBone", "_forceDirection": 1, "body": {"ref": ")" + name + R"("}}]},
               {"id": ")" + name + R"(-head", "name": ")" + name + R"(-head", "tag": "Enemy",
                "components": [{"type": "EnemyBone", "_head": true, "body": {"ref": ")" + name + R"("}}]}]})";
}

// The sphere starts with radius 0 and takes the strategy's radius of 5 at the detonation. At speed
// 50 and steps of 0.02 s the rocket covers 1 unit per step.
constexpr const char* Rocket = R"(
    {"id": "rocket", "name": "rocket", "position": [0, 1, 0], "components": [
        {"type": "SphereCollider", "id": "sphere", "_isTrigger": true, "_radius": 0},
        {"type": "DestructionBomb", "id": "bomb"},
        {"type": "Projectile", "_typeProjectile": {"type": "PlayerProjectile", "_mesh": {"ref": "body"},
            "_sphereCollider": {"ref": "sphere"}, "_destructionBomb": {"ref": "bomb"},
            "_radius": 5, "_forceFactor": 3, "_speed": 50}}],
     "children": [{"id": "body", "name": "body"}]})";

class Rockets : public ::testing::Test {
protected:
    // Extra objects are appended right after the rocket, so more must start with a comma unless it
    // is empty.
    void Load(const std::string& more = "") {
        stage.Load(std::string(Rocket) + more);
        stage.test.Frames(1);
        stage.recorder.Listen<PraiseIconsSignal>();
    }
    Projectile& Shell() { return stage.Get<Projectile>("rocket"); }
    PlayerProjectile& Strategy() { return *dynamic_cast<PlayerProjectile*>(Shell().Strategy()); }
    TestEnemyBody& Enemy(const std::string& name) { return stage.Get<TestEnemyBody>(name.c_str()); }
    void Touch(const std::string& name) { Shell().OnContact(stage.Object(name.c_str())); }
    platform::Vector3 Position() { return Shell().GetTransform().Position(); }

    WeaponStage stage;
};

TEST_F(Rockets, ATargetWithinOneUnitDetonatesInsideShot) {
    Load();
    // The target is 0.5 units from the rocket at (0, 1, 0). No frame runs before the next checks,
    // so the detonation has to happen inside the call.
    Shell().Shot({0.0f, 1.0f, 0.5f}, 10000.0f);
    EXPECT_EQ(stage.shakes, 1);
    EXPECT_FALSE(stage.Object("body").ActiveSelf());
    EXPECT_EQ(stage.Get<platform::SphereCollider>("rocket").Radius(), 5.0f);
    stage.test.RunFor(0.3);
    EXPECT_FALSE(stage.Get<platform::SphereCollider>("rocket").Enabled());  // the blast lasts 250 ms
}

TEST_F(Rockets, FliesOneStepNowAndOnePerPhysicsStepThenDetonatesOnArrival) {
    Load();
    Shell().Shot({0.0f, 1.0f, 20.0f}, 10000.0f);
    EXPECT_NEAR(Position().z, 1.0f, 1e-5f);  // 50 units/s over one 0.02 s step
    EXPECT_TRUE(stage.Object("body").ActiveSelf());
    stage.Steps(10);
    // One unit from Shot itself and ten from the physics steps.
    EXPECT_NEAR(Position().z, 11.0f, 1e-4f);
    EXPECT_EQ(stage.shakes, 0);
    // Twenty more steps are ample for the 9 units left. The rocket goes off once it is within one
    // unit of the target, hence at 19 or beyond.
    stage.Steps(20);
    EXPECT_EQ(stage.shakes, 1);
    EXPECT_GE(Position().z, 19.0f);
}

TEST_F(Rockets, TheBlastHitsEachSoldierOnceAndPraisesTheThirdOnly) {
    Load("," + Soldier("a", 3) + "," + Soldier("b", 3) + "," + Soldier("c", 3) + "," + Soldier("d", 3));
    // The target is 3 units off, too far to detonate in the call, and the rocket moves to z = 1.
    // The soldiers at z = 3 are therefore ahead of it, which gives the positive force checked
    // below. The fraction in the damage is there to show how it is cut.
    Shell().Shot({0.0f, 1.0f, 3.0f}, 10000.7f);
    Touch("a-torso");
    Touch("a-head");  // the same soldier again
    Touch("b-head");
    EXPECT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 0u);
    // The touched bones so far belong to two soldiers, since the second bone of "a" does not count
    // again. This is the third soldier, and the fourth brings no further praise.
    Touch("c-torso");
    ASSERT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 1u);
    EXPECT_EQ(stage.recorder.Last<PraiseIconsSignal>().State, PraiseIconsSignal::namePraise::missileMasacre);
    Touch("d-torso");
    EXPECT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 1u);
    EXPECT_EQ(Enemy("a").damages, std::vector<int>{10000});
    EXPECT_FALSE(Enemy("a").lastHead);
    // The fraction is dropped before the doubling: 10000.7 becomes 10000 and then 20000. Doubling
    // first would give 20001.
    EXPECT_EQ(Enemy("b").damages, std::vector<int>{20000});  // a head bone doubles the hit
    EXPECT_GT(Enemy("a").lastForce.z, 0.0f);                 // pushed away from the rocket
}

TEST_F(Rockets, ADeadSoldiersHeadEndsItsContactWithoutAReturnTimer) {
    Load("," + Soldier("dead", 40, true));
    Shell().Shot({0.0f, 1.0f, 200.0f}, 10000.0f);  // far: no arrival within the test
    Touch("dead-head");
    EXPECT_TRUE(Enemy("dead").damages.empty());
    // A return timer takes 4500 ms, so a rocket that is still active after 4.6 s shows that the
    // head contact started none.
    stage.test.RunFor(4.6);
    EXPECT_TRUE(stage.Object("rocket").ActiveSelf());
    Touch("dead-torso");  // a dead soldier's other bones still count and start the timer
    EXPECT_EQ(Enemy("dead").damages.size(), 1u);
    stage.test.RunFor(4.6);
    EXPECT_FALSE(stage.Object("rocket").ActiveSelf());
}

TEST_F(Rockets, LeavingTheHeightBandDetonatesOnceAndTheFlightGoesOn) {
    Load();
    // At height 26 the rocket is outside the band from the start, so it goes off in the first
    // frame although the target is still 10 units away.
    Shell().GetTransform().SetPosition({0.0f, 26.0f, 0.0f});
    Shell().Shot({0.0f, 26.0f, 10.0f}, 10000.0f);
    stage.test.Frames(1);
    EXPECT_EQ(stage.shakes, 1);
    const float z = Position().z;
    stage.Steps(5);
    EXPECT_GT(Position().z, z);
    // By now the flight has had steps enough to reach its target at z = 10, and the arrival does
    // not detonate it a second time.
    stage.Steps(30);
    EXPECT_EQ(stage.shakes, 1);
}

TEST_F(Rockets, AReusedRocketIsNotMovedNorSwitchedOffByItsEarlierFlight) {
    Load("," + Soldier("a", 40));
    Shell().Shot({0.0f, 1.0f, 200.0f}, 10000.0f);
    Touch("a-torso");  // starts a 4500 ms switch-off for this flight
    stage.test.RunFor(1.0);
    // Switching the object off stands for its return to the pool; the first flight has neither
    // arrived nor run out its timer.
    stage.Object("rocket").SetActive(false);  // back in the pool mid-flight

    stage.Object("rocket").SetActive(true);
    Shell().GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    Shell().Shot({0.0f, 1.0f, -200.0f}, 10000.0f);
    stage.Steps(10);
    EXPECT_LT(Position().z, 0.0f);  // only the new flight moves it
    // One unit in Shot and ten in the steps, all towards negative z. A step left over from the
    // first flight would pull it the other way and miss this value.
    EXPECT_NEAR(Position().z, -11.0f, 1e-3f);
    // 1.0 s and 3.8 s together pass the old timer's 4.5 s, while the new flight is only about 4 s
    // old. A switch-off seen here could come only from the earlier flight.
    stage.test.RunFor(3.8);  // past the old flight's switch-off
    EXPECT_TRUE(stage.Object("rocket").ActiveSelf());
}

TEST_F(Rockets, ARocketThatTouchesNothingStillGoesBackToThePool) {
    Load();
    int released = 0;
    // Counts the releases, so that a rocket handed back twice would be noticed as well as one that
    // never returns.
    Shell().OnReleased().Subscribe(this, [&](Services::Assets::IAssetInstance&) { ++released; });
    Shell().Shot({0.0f, 1.0f, 10.0f}, 10000.0f);
    // With no contact at all the rocket is still active at 4.4 s and back in the pool by 4.9 s.
    stage.test.RunFor(4.4);
    EXPECT_TRUE(stage.Object("rocket").ActiveSelf());
    stage.test.RunFor(0.5);
    EXPECT_FALSE(stage.Object("rocket").ActiveSelf());
    EXPECT_EQ(released, 1);
}

TEST_F(Rockets, CarsAndHelicoptersAreHitOnceAndBarrelsAreSetOff) {
    Load(R"(,
        {"id": "car", "name": "car", "tag": "EnemyCar", "components": [{"type": "TestEnemyBody"}]},
        {"id": "wreck", "name": "wreck", "tag": "EnemyCar", "components": [{"type": "TestEnemyBody", "dead": true}]},
        {"id": "heli", "name": "heli", "tag": "Helicopter", "components": [{"type": "TestEnemyBody"}]},
        {"id": "barrel", "name": "barrel", "tag": "ExplosiveObject", "components": [{"type": "ExplosiveObject"}]})");
    Shell().Shot({0.0f, 1.0f, 0.5f}, 10000.0f);
    Touch("car");
    // Unlike a barrel's blast, which damages a car at every contact, the rocket hits each car
    // once, and it does not spare the helicopter.
    Touch("car");
    Touch("heli");
    // A dead car takes no damage.
    Touch("wreck");
    EXPECT_EQ(Enemy("car").damages, std::vector<int>{10000});
    EXPECT_EQ(Enemy("heli").damages, std::vector<int>{10000});
    EXPECT_TRUE(Enemy("wreck").damages.empty());
    Touch("barrel");
    // Barrels are not remembered: each contact sets the barrel off again and adds one shake to the
    // rocket's own.
    Touch("barrel");
    EXPECT_EQ(stage.shakes, 3);  // the rocket's own and two detonations of the barrel
}

TEST(TankShell, DamagesTheVehicleOnArrivalWhereverItIsAndFindsTheNextLevelsVehicle) {
    WeaponStage stage;
    stage.Load(R"({"id": "vehicle", "name": "vehicle", "components": [{"type": "PlayerController", "health": 300}]})");
    stage.test.Frames(1);
    auto* player = &stage.Get<Implementations::Characters::PlayerController>("vehicle");
    // The vehicle is bound in the container before the shell's scene is loaded. Loading adds to
    // the stage, so the vehicle stays in place.
    stage.container.BindInstance(*player);
    stage.Load(R"({"id": "shell", "name": "shell", "components": [
        {"type": "Projectile", "_typeProjectile": {"type": "TankProjectile", "_mesh": {"ref": "body"}, "_speed": 50}}],
        "children": [{"id": "body", "name": "body"}]})");
    stage.test.Frames(1);
    auto& shell = stage.Get<Projectile>("shell");
    // The shot is aimed at z = 5 while the vehicle stands at z = 50. The shell still takes 40 from
    // its 300 health on arrival, so the hit depends on the arrival and not on where the vehicle
    // is.
    player->GetTransform().SetPosition({0.0f, 0.0f, 50.0f});  // the vehicle moves away meanwhile
    shell.Shot({0.0f, 0.0f, 5.0f}, 40.0f);
    stage.Steps(10);
    EXPECT_EQ(player->health(), 260.0f);
    EXPECT_EQ(stage.shakes, 1);
    stage.test.RunFor(4.6);
    EXPECT_FALSE(stage.Object("shell").ActiveSelf());

    // The level ends; the pooled shell serves a tank of the next level.
    platform::GameObject::Destroy(player->GetGameObject());
    stage.test.Frames(1);
    stage.Load(R"({"id": "next", "name": "next", "components": [{"type": "PlayerController", "health": 300}]})");
    stage.test.Frames(1);
    // The shell was switched off at the end of its first flight, so it is made active and put back
    // at the origin before it is fired again.
    stage.Object("shell").SetActive(true);
    shell.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // Half a unit is within the arrival distance, so the damage is done before Shot returns and no
    // step is needed.
    shell.Shot({0.0f, 0.0f, 0.5f}, 40.0f);
    EXPECT_EQ(stage.Get<Implementations::Characters::PlayerController>("next").health(), 260.0f);
}

}  // namespace
}  // namespace weapon_testing

namespace weapon_testing {
namespace {

// What the start-up check says of one built component of the test scene.
template <class T>
std::vector<std::string> Problems(WeaponStage& stage, const char* object) {
    platform::ContentChecks checks("scenes/test.json");
    // Passes the type along with the component, so one object is checked as exactly the class the
    // caller names. The component must exist under that name.
    checks.CheckObject(object, typeid(T), &stage.Get<T>(object));
    std::vector<std::string> messages;
    for (const auto& issue : checks.Issues()) {
        messages.push_back(issue.message);
    }
    return messages;
}

TEST(WeaponContent, SpeedsAtOrBelowZeroNegativeRadiiAndANegativeHeatLimitAreContentErrors) {
    WeaponStage stage;
    stage.Load(R"({"id": "vehicle", "name": "vehicle", "components": [{"type": "PlayerController"}]})");
    // TankProjectile is part of the scene below, so a vehicle is bound first, as in the test of
    // the tank shell.
    stage.container.BindInstance(stage.Get<Implementations::Characters::PlayerController>("vehicle"));
    stage.Load(R"(
        {"id": "still", "name": "still", "components": [
            {"type": "Projectile", "_typeProjectile": {"type": "PlayerProjectile", "_speed": 0, "_radius": -1}}]},
        {"id": "shell", "name": "shell", "components": [
            {"type": "Projectile", "_typeProjectile": {"type": "TankProjectile", "_speed": -3}}]},
        {"id": "good", "name": "good", "components": [
            {"type": "Projectile", "_typeProjectile": {"type": "PlayerProjectile", "_speed": 40, "_radius": 5}}]},
        {"id": "barrel", "name": "barrel", "components": [
            {"type": "ExplosiveObject", "_zoneSettings": {"Radius": -2, "ForceFactor": 1}}]},
        {"id": "heat", "name": "heat", "components": [{"type": "OverheatMachineGun", "_overHeatLimit": -5}]})");
    // Speed 0 and radius -1 are reported separately, which makes two problems. Each of the other
    // bad objects has one wrong value and gives one. No frame has run, so the checks see the
    // values as they were loaded.
    EXPECT_EQ(Problems<Projectile>(stage, "still").size(), 2u);
    EXPECT_EQ(Problems<Projectile>(stage, "shell").size(), 1u);
    EXPECT_TRUE(Problems<Projectile>(stage, "good").empty());
    EXPECT_EQ(Problems<ExplosiveObject>(stage, "barrel").size(), 1u);
    EXPECT_EQ(Problems<OverheatMachineGun>(stage, "heat").size(), 1u);
}

}  // namespace
}  // namespace weapon_testing
