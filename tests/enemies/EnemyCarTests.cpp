/*
 * Puts enemy cars, armed cars and tanks on a VehicleStage and checks how they drive, aim, shoot,
 * take damage and die. Each test builds its parts, runs a step or two so that they start, then
 * calls the car directly and looks at its parts, the signals on the bus or the Journal of the fake
 * passengers. Some effects come at once with the call, while the turret's aim and the death blast
 * need further steps. Signal recorders and Journal clears come after the setup, so that start-up
 * entries are not counted.
 */
#include "VehicleStage.h"

#include "support/SignalRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vehicle_enemy_testing;

std::vector<std::string> VehicleSignals(const testing_support::SignalRecorder& recorder) {
    return recorder.Order();
}

TEST(EnemyCar, PraiseMatrixAndSignalOrder) {
    struct Case {
        bool bbm;
        bool tank;
        Praise praise;
    };
    // The praise depends on both flags, with bbm deciding whether tank matters at all.
    const Case cases[] = {
        {false, false, Praise::vehicleDestroyed},
        {true, false, Praise::bbmDestroyed},
        {true, true, Praise::tankDestroyed},
        // A tank flag without arms counts as a plain car.
        {false, true, Praise::vehicleDestroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bbm " << c.bbm << " tank " << c.tank);
        VehicleStage stage;
        CarParts parts = stage.MakeCar({.bbm = c.bbm, .tank = c.tank});
        // The health bar gets its range when the car starts, so this step has to come before the
        // slider checks.
        stage.world.Steps(1);
        EXPECT_FLOAT_EQ(parts.slider->MaxValue(), 100.0f);
        EXPECT_FLOAT_EQ(parts.slider->Value(), 100.0f);
        testing_support::SignalRecorder recorder(stage.bus);
        recorder.Listen<PraiseIconsSignal>().Listen<AimShotSignal>().Listen<MoneyCounterSignal>();

        parts.car->GetDamage(40, Data::GetDamageData{});
        EXPECT_EQ(recorder.Last<AimShotSignal>().State, ShootResult::Hit);
        EXPECT_FLOAT_EQ(parts.slider->Value(), 60.0f);
        // Drops the Hit from the first shot, so that the order below holds the killing hit's
        // signals and nothing else.
        recorder.Clear();

        // The killing hit takes more than is left: no Hit, the praise first.
        parts.car->GetDamage(100, Data::GetDamageData{});
        // Health is now 60 - 100 = -40. The slider stops at 0, but the stored health keeps the
        // negative value.
        EXPECT_TRUE(parts.car->dead);
        EXPECT_EQ(VehicleSignals(recorder),
                  (std::vector<std::string>{"PraiseIconsSignal", "AimShotSignal", "MoneyCounterSignal"}));
        EXPECT_EQ(recorder.Last<PraiseIconsSignal>().State, c.praise);
        EXPECT_EQ(recorder.Last<AimShotSignal>().State, ShootResult::Kill);
        EXPECT_EQ(recorder.Last<MoneyCounterSignal>().changeMoney, 20);
        EXPECT_FLOAT_EQ(parts.slider->Value(), 0.0f);
        EXPECT_FALSE(parts.bar->GetGameObject().ActiveSelf());
        EXPECT_TRUE(parts.explosion->IsPlaying());
        EXPECT_TRUE(parts.animator->IsTriggerSet("Dead"));

        // A wreck still takes hits, but dies once.
        recorder.Clear();
        parts.car->GetDamage(10, Data::GetDamageData{});
        // The wreck goes on losing health, -40 - 10 = -50, without a second praise or payment.
        EXPECT_FLOAT_EQ(parts.Health().health(), -50.0f);
        EXPECT_EQ(recorder.Count<PraiseIconsSignal>(), 0u);
        EXPECT_EQ(recorder.Count<MoneyCounterSignal>(), 0u);
    }
}

TEST(EnemyCar, OnlyAnArmedCarAimsAndShoots) {
    for (const bool bbm : {false, true}) {
        SCOPED_TRACE(bbm ? "armed" : "plain");
        VehicleStage stage;
        CarParts parts = stage.MakeCar({.bbm = bbm});
        stage.world.Steps(1);

        parts.car->StartMove();

        // Both kinds of car start checking, so this alone does not tell whether a car may shoot;
        // the animator flag, marker, tracking and damage do.
        EXPECT_TRUE(parts.shooting->Checking());
        EXPECT_EQ(parts.animator->GetBool("IsShooting"), bbm);
        EXPECT_EQ(parts.marker->ActiveSelf(), bbm);
        EXPECT_EQ(parts.car->IsTracking(), bbm);
        EXPECT_FLOAT_EQ(parts.car->DamageDealt(), bbm ? 15.0f : 0.0f);
        if (bbm) {
            // The turret follows the player's vehicle at the origin.
            stage.world.Steps(1);
            const platform::Transform& turret = parts.car->_gun.get()->GetTransform();
            const platform::Vector3 toPlayer =
                platform::Normalized(stage.player->GetTransform().Position() - turret.Position());
            // A dot product above 0.999 means that the turret points within about 2.6° of the
            // player.
            EXPECT_GT(platform::Dot(turret.Forward(), toPlayer), 0.999f);
        }
    }
}

// A second group whose one enemy, "Passenger", waits to be started.
EnemyCounter& SecondGroupWithAPassenger(VehicleStage& stage) {
    EnemyCounter& second = stage.MakeGroup("Second group");
    platform::GameObject& waiting = stage.world.scene.CreateObject("Passenger");
    // The group is set before the object is spawned, so the passenger already knows its counter
    // when it starts.
    waiting.AddComponent<FakeCar>().enemyCounter = second;
    stage.InjectAndSpawn(waiting);
    return second;
}

TEST(EnemyCar, DrivesStartsItsSecondGroupAndStopsWhenThePlayerDies) {
    VehicleStage stage;
    EnemyCounter& second = SecondGroupWithAPassenger(stage);
    CarParts parts = stage.MakeCar({.bbm = true, .secondGroup = &second});
    stage.world.Steps(1);
    Journal().clear();

    // CarMove and StartMove are both called, yet the Journal must hold a single start: the second
    // group is not started twice.
    parts.car->CarMove();
    parts.car->StartMove();
    EXPECT_FLOAT_EQ(parts.follower->Speed(), 6.9f);
    EXPECT_TRUE(parts.animator->GetBool("IsMoving"));
    EXPECT_TRUE(parts.engine->IsPlayed());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Passenger start"}));

    // The car hears of the player's death through the bus. No step runs in between, so it has to
    // stop within the signal call itself.
    stage.bus.Fire(PlayerDeadSignal{});
    EXPECT_FLOAT_EQ(parts.follower->Speed(), 0.0f);
    EXPECT_FALSE(parts.animator->GetBool("IsShooting"));
    EXPECT_FALSE(parts.marker->ActiveSelf());
    EXPECT_FALSE(parts.car->IsTracking());
    EXPECT_FALSE(parts.shooting->Enabled());
}

TEST(EnemyCar, AWreckDoesNotDriveButStillStartsItsSecondGroup) {
    VehicleStage stage;
    EnemyCounter& second = SecondGroupWithAPassenger(stage);
    CarParts parts = stage.MakeCar({.secondGroup = &second});
    stage.world.Steps(1);
    // Damage of 1000 far exceeds the car's health and makes it a wreck before it has ever moved.
    parts.car->GetDamage(1000, Data::GetDamageData{});
    Journal().clear();

    // Starting the second group must not depend on the car being alive, or its enemies would wait
    // for good.
    parts.car->CarMove();

    EXPECT_FLOAT_EQ(parts.follower->Speed(), 0.0f);
    EXPECT_FALSE(parts.animator->GetBool("IsMoving"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Passenger start"}));
}

TEST(EnemyCar, DeathBlastStrikesEachSoldierOnceAndEnds) {
    VehicleStage stage;
    EnemyCounter& group = stage.MakeGroup();
    CarParts parts = stage.MakeCar({.position = {0.0f, 0.0f, 30.0f}, .group = &group});
    // One soldier stands by the car, one lies dead by it, one is out of reach
    // (soldiers share the stored health of their type: 500).
    SoldierParts near = stage.MakeSoldier({.name = "Near", .health = 500.0f, .position = {2.0f, 0.0f, 30.0f}});
    SoldierParts corpse = stage.MakeSoldier({.name = "Corpse", .health = 500.0f, .position = {-2.0f, 0.0f, 30.0f}});
    SoldierParts far = stage.MakeSoldier({.name = "Far", .health = 500.0f, .position = {10.0f, 0.0f, 30.0f}});
    stage.world.Steps(2);
    // Uses up exactly the 500 health, so this soldier is dead before the blast.
    corpse.torso->GetDamage(500, {0.0f, 0.0f, 1.0f}, 1.0f);
    ASSERT_TRUE(corpse.soldier->dead);
    stage.world.Steps(2);
    // Read after the corpse has settled, so that the later difference is the blast's damage alone.
    const float corpseHealth = corpse.Health().health();

    parts.car->GetDamage(100, Data::GetDamageData{});
    // The sphere grows once the car has left its group.
    EXPECT_TRUE(group.Empty());
    // With a radius of 4 the sphere reaches the two soldiers 2 away from the car, but not the one
    // 10 away.
    EXPECT_FLOAT_EQ(parts.sphere->Radius(), 4.0f);
    stage.world.Steps(10);
    EXPECT_TRUE(parts.sphere->Enabled());

    // Near's bones both lie inside: one strike of 1000 (the head's doubled),
    // not one per bone. The corpse is struck through its torso, never its head.
    EXPECT_TRUE(near.soldier->dead);
    const float nearLost = 500.0f - near.Health().health();
    // Which bone the sphere meets first is left open: the torso costs 1000 and the head 2000. One
    // strike per bone would add up to 3000 and fail here.
    EXPECT_TRUE(nearLost == 1000.0f || nearLost == 2000.0f) << nearLost;
    EXPECT_FLOAT_EQ(corpseHealth - corpse.Health().health(), 1000.0f);
    EXPECT_FALSE(far.soldier->dead);
    EXPECT_FLOAT_EQ(far.Health().health(), 500.0f);

    // The sphere is still on after ten steps and must have switched itself off by the fifteenth.
    stage.world.Steps(5);
    EXPECT_FALSE(parts.sphere->Enabled());
}

TEST(EnemyCar, TankFiresAShellAtThePlayer) {
    VehicleStage stage;
    stage.MakeShell();
    CarParts parts = stage.MakeCar({.bbm = true, .tank = true});
    // The car stands at z = 30 and the player near the origin, so facing -z points it at its
    // target.
    parts.car->GetTransform().SetForward({0.0f, 0.0f, -1.0f});
    stage.world.Steps(1);
    parts.car->StartMove();
    // Moving the player after StartMove shows that the shell's target is taken at the moment of
    // the shot.
    stage.player->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});

    parts.car->Shooting();

    EXPECT_TRUE(parts.muzzle->IsPlaying());
    ASSERT_EQ(stage.shellShots.size(), 1u);
    const ShellShot& shot = stage.shellShots[0];
    EXPECT_EQ(shot.position, (platform::Vector3{0.0f, 0.0f, 30.0f}));
    EXPECT_NEAR(shot.forward.z, -1.0f, 1e-5f);
    EXPECT_TRUE(shot.active);
    EXPECT_EQ(shot.target, (platform::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_FLOAT_EQ(shot.damage, 15.0f);
}

TEST(EnemyCar, TankWithoutAShellOnlyShowsItsGun) {
    VehicleStage stage;
    CarParts parts = stage.MakeCar({.bbm = true, .tank = true});
    stage.world.Steps(1);

    parts.car->Shooting();
    stage.world.Steps(1);

    // The tank did ask for a shell. No MakeShell call provided one, so the muzzle effect plays but
    // nothing is launched.
    EXPECT_EQ(stage.shells.requests, 1);
    EXPECT_TRUE(parts.muzzle->IsPlaying());
    EXPECT_TRUE(stage.shellShots.empty());
}

TEST(EnemyCar, DeadCarNeitherShootsNorHitsAndGivesItsShellsBack) {
    VehicleStage stage;
    stage.MakeShell();
    CarParts parts = stage.MakeCar({.bbm = true, .tank = true});
    stage.world.Steps(2);
    parts.car->StartMove();
    parts.car->GetDamage(1000, Data::GetDamageData{});
    // Read after the car's death, so the comparison covers just the two calls below.
    const float health = stage.player->health();

    parts.car->Shooting();
    parts.car->PlayerDamage();

    // A dead car returns before it asks for a shell, so the count stays at 0. The shells are given
    // back when its object is deactivated, not when it dies.
    EXPECT_EQ(stage.shells.requests, 0);
    EXPECT_FLOAT_EQ(stage.player->health(), health);
    parts.car->GetGameObject().SetActive(false);
    EXPECT_EQ(stage.shells.revokes, 1);
}

}  // namespace

namespace {

// Destroys a car and a helicopter while each still has a timed action pending. The 400 steps that
// follow outlast those waits, so an action that carried on after its owner was gone would run here
// and touch destroyed objects.
TEST(VehicleFlows, EndQuietlyWhenTheirOwnersGo) {
    VehicleStage stage;
    CarParts car = stage.MakeCar();
    HelicopterParts helicopter = stage.MakeHelicopter();
    stage.world.Steps(1);
    helicopter.helicopter->StartFly();
    helicopter.helicopter->EndPoint();
    stage.world.Steps(110);  // on its first leg
    car.car->GetDamage(1000, Data::GetDamageData{});  // its blast sphere waits for 250 ms

    platform::GameObject::Destroy(car.car->GetGameObject());
    platform::GameObject::Destroy(helicopter.helicopter->GetGameObject());
    stage.world.Steps(400);

    EXPECT_EQ(stage.world.scene.Find("Car"), nullptr);
    EXPECT_EQ(stage.world.scene.Find("Helicopter"), nullptr);
}

}  // namespace
