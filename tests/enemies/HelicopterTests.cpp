/*
 * Drives a staged helicopter by direct calls and fixed steps of 20 ms, then reads the outcome from
 * its parts and from the signal bus. StartFly ramps up the spline follower, EndPoint trades the
 * follower for shooting and a strafe between two points, and a GetDamage of 1000 ends either
 * phase. The strafe positions follow from a pause of 100 steps, 0.02 units a step and a stop 0.5
 * short of the target, so changing one of these moves the expected numbers of several tests. The
 * last test runs whole and broken vehicles through the content checks instead.
 */
#include "VehicleStage.h"

#include "support/SignalRecorder.h"

#include "platform/math/Vector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vehicle_enemy_testing;

// 2000 ms of pause at one tick of 20 ms per step.
constexpr int PauseSteps = 100;

TEST(Helicopter, RampReachesFullSpeedInStepsOfATenth) {
    VehicleStage stage;
    HelicopterParts parts = stage.MakeHelicopter();
    stage.world.Steps(1);

    parts.helicopter->StartFly();
    // The first tenth comes at once.
    EXPECT_FLOAT_EQ(parts.follower->Speed(), 0.1f);
    EXPECT_TRUE(parts.animator->GetBool("IsIdle"));
    EXPECT_TRUE(parts.rotor->IsPlayed());
    int steps = 0;
    float previous = parts.follower->Speed();
    // From 0.1 the ramp needs 68 more steps of 0.1 to reach 6.9. The cap of 200 ends the loop if
    // the speed stalls, and the check on the step count leaves one step for float rounding.
    while (parts.follower->Speed() < 6.9f && steps < 200) {
        stage.world.Steps(1);
        ++steps;
        EXPECT_NEAR(parts.follower->Speed() - previous, 0.1f, 1e-4f);
        previous = parts.follower->Speed();
    }
    EXPECT_NEAR(steps, 68, 1);
    // The ramp must stop by itself: five further steps may not add another tenth.
    stage.world.Steps(5);
    EXPECT_FLOAT_EQ(parts.follower->Speed(), previous);
}

TEST(Helicopter, RampEndsWithTheHelicopter) {
    VehicleStage stage;
    HelicopterParts parts = stage.MakeHelicopter();
    stage.world.Steps(1);
    parts.helicopter->StartFly();
    stage.world.Steps(10);

    // Ten steps into the ramp the speed is still climbing, so a ramp that outlived the helicopter
    // would show up as a speed above zero.
    parts.helicopter->GetDamage(1000, Data::GetDamageData{});
    stage.world.Steps(10);

    EXPECT_FLOAT_EQ(parts.follower->Speed(), 0.0f);
}

TEST(Helicopter, StrafesBetweenItsFlyPointsWithPauses) {
    VehicleStage stage;
    HelicopterParts parts = stage.MakeHelicopter();
    stage.world.Steps(1);

    parts.helicopter->EndPoint();
    EXPECT_FALSE(parts.follower->Enabled());
    EXPECT_TRUE(parts.animator->GetBool("Shooting"));
    EXPECT_TRUE(parts.marker->ActiveSelf());
    EXPECT_TRUE(parts.shooting->Checking());
    EXPECT_TRUE(parts.helicopter->IsTraking());
    // A second start, as from its fight group, changes nothing.
    parts.helicopter->StartMove();
    EXPECT_TRUE(parts.animator->GetBool("Shooting"));

    const platform::Transform& body = parts.helicopter->GetTransform();
    // Two steps short of the full pause, so the position can be compared exactly with the start.
    stage.world.Steps(PauseSteps - 2);
    EXPECT_EQ(body.Position(), (platform::Vector3{0.0f, 10.0f, 30.0f}));
    // The first leg: 1 unit a second toward (2, 10, 30), 0.02 a step, to within 0.5.
    stage.world.Steps(10);
    EXPECT_TRUE(parts.animator->GetBool("IsRightFly"));
    EXPECT_GT(body.Position().x, 0.1f);
    EXPECT_LT(body.Position().x, 0.2f);
    // The leg from 0 to 1.5 takes 75 steps, so it ends about 175 steps after EndPoint. This check
    // comes at 198, inside the second pause, where the fly flag is already down.
    stage.world.Steps(90);
    EXPECT_NEAR(body.Position().x, 1.5f, 0.03f);
    EXPECT_FALSE(parts.animator->GetBool("IsRightFly"));
    // The pause, then the leg back toward (-2, 10, 30).
    stage.world.Steps(PauseSteps + 10);
    EXPECT_TRUE(parts.animator->GetBool("IsLeftFly"));
    EXPECT_LT(body.Position().x, 1.5f);
    // The way back from 1.5 to -1.5 is 150 steps, done about 425 steps after EndPoint. At 508 the
    // next pause still holds, so the body rests at the left end.
    stage.world.Steps(200);
    EXPECT_NEAR(body.Position().x, -1.5f, 0.03f);
    EXPECT_FALSE(parts.animator->GetBool("IsLeftFly"));
}

TEST(Helicopter, DeathOnEachLeg) {
    struct Case {
        const char* name;
        int stepsBeforeDeath;  // from EndPoint
        float restX;           // where the wreck stays
    };
    const Case cases[] = {
        {"on the first leg it stops there", PauseSteps + 25, 0.5f},
        {"in the second pause it still glides to the second point", 2 * PauseSteps, -1.5f},
        {"on the second leg it glides on to its end", 2 * PauseSteps + 100, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleStage stage;
        HelicopterParts parts = stage.MakeHelicopter();
        stage.world.Steps(1);
        parts.helicopter->EndPoint();
        stage.world.Steps(c.stepsBeforeDeath);
        // The recorder starts only now, so the order below holds just what the death itself fires.
        testing_support::SignalRecorder recorder(stage.bus);
        recorder.Listen<PraiseIconsSignal>().Listen<AimShotSignal>().Listen<MoneyCounterSignal>();

        parts.helicopter->GetDamage(1000, Data::GetDamageData{});

        EXPECT_EQ(recorder.Order(),
                  (std::vector<std::string>{"PraiseIconsSignal", "AimShotSignal", "MoneyCounterSignal"}));
        EXPECT_EQ(recorder.Last<PraiseIconsSignal>().State, Praise::helicopterDestroyed);
        EXPECT_EQ(recorder.Last<MoneyCounterSignal>().changeMoney, 50);
        EXPECT_FALSE(parts.collider->Enabled());
        EXPECT_FALSE(parts.animator->Enabled());
        EXPECT_FALSE(parts.bar->GetGameObject().ActiveSelf());
        EXPECT_FALSE(parts.marker->ActiveSelf());
        // 800 steps are 16 s, longer than several pauses and legs, so a wreck that went on
        // strafing would be found away from its rest position or caught in a later leg.
        stage.world.Steps(4 * PauseSteps + 400);
        EXPECT_NEAR(parts.helicopter->GetTransform().Position().x, c.restX, 0.05f);
    }
}

TEST(Helicopter, KeepsStrafingAfterThePlayerDies) {
    VehicleStage stage;
    HelicopterParts parts = stage.MakeHelicopter();
    stage.world.Steps(1);
    parts.helicopter->EndPoint();

    stage.bus.Fire(PlayerDeadSignal{});
    EXPECT_FALSE(parts.helicopter->IsTraking());
    EXPECT_FALSE(parts.animator->GetBool("Shooting"));
    EXPECT_FALSE(parts.shooting->Enabled());
    // 50 steps past the pause bring the body to about x = 1, well beyond the 0.5 asked for. The
    // player's death ends the shooting but not the strafe.
    stage.world.Steps(PauseSteps + 50);

    EXPECT_GT(parts.helicopter->GetTransform().Position().x, 0.5f);
}

TEST(Helicopter, AWreckNeverFlies) {
    VehicleStage stage;
    HelicopterParts parts = stage.MakeHelicopter();
    stage.world.Steps(1);

    // Killed before it ever flew: its own collider goes all the same.
    parts.helicopter->GetDamage(1000, Data::GetDamageData{});
    EXPECT_FALSE(parts.collider->Enabled());
    parts.rotor->Stop();
    parts.helicopter->StartFly();
    parts.helicopter->EndPoint();
    stage.world.Steps(PauseSteps + 50);

    EXPECT_FLOAT_EQ(parts.follower->Speed(), 0.0f);
    // EndPoint disables the follower of a live helicopter, so a follower that is still enabled
    // shows that the call was turned away.
    EXPECT_TRUE(parts.follower->Enabled());
    EXPECT_FALSE(parts.marker->ActiveSelf());
    EXPECT_EQ(parts.helicopter->GetTransform().Position(), (platform::Vector3{0.0f, 10.0f, 30.0f}));
}

}  // namespace

namespace {

// Flattens each issue to one "pointer: message" string, so a whole list can be compared at once
// and printed when a check fails.
std::vector<std::string> Problems(const platform::ContentChecks& checks) {
    std::vector<std::string> texts;
    for (const platform::ContentIssue& issue : checks.Issues()) {
        texts.push_back(issue.pointer + ": " + issue.message);
    }
    return texts;
}

TEST(VehicleContent, AWholeVehiclePassesAndMissingFlyPointsFollowersAndShellsAreNamed) {
    VehicleStage stage;
    HelicopterParts helicopter = stage.MakeHelicopter();
    CarParts car = stage.MakeCar({.bbm = true});
    platform::ContentChecks good("scenes/fight.json");
    good.CheckObject("Helicopter/Helicopter", typeid(Helicopter), helicopter.helicopter);
    good.CheckObject("Car/EnemyCar", typeid(EnemyCar), car.car);
    EXPECT_TRUE(good.Issues().empty()) << ::testing::PrintToString(Problems(good));

    helicopter.helicopter->_flyPoints.pop_back();
    helicopter.helicopter->_splineFollower = {};
    car.car->_splineFollower = {};
    // The same car passed above without a projectile; the tank flag alone makes that field
    // required.
    car.car->_tank = true;
    platform::ContentChecks bad("scenes/fight.json");
    bad.CheckObject("Helicopter/Helicopter", typeid(Helicopter), helicopter.helicopter);
    bad.CheckObject("Car/EnemyCar", typeid(EnemyCar), car.car);
    // The comparison covers order too: objects in the order they were checked, and within each
    // object the fields in the order they are reported.
    EXPECT_EQ(Problems(bad),
              (std::vector<std::string>{
                  "Helicopter/Helicopter._flyPoints: needs two fly points to strafe between",
                  "Helicopter/Helicopter._splineFollower: is required: the helicopter flies in along its spline",
                  "Car/EnemyCar._splineFollower: is required: a car drives along its spline",
                  "Car/EnemyCar._projectileTank: is required on a tank",
              }));
}

}  // namespace
