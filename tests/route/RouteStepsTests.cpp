/*
 * Runs the steps of a level's route against scenes written as JSON text: driving to a spline
 * point, fighting, stopping and ending the level. A scene is built, injected and spawned, and then
 * Activate on the path controller starts the steps in list order, the next one beginning once the
 * current one is done. The tests steer this by placing the vehicle, filling or clearing enemy
 * groups and advancing frames, and read the outcome from the vehicle's speed and the recorded
 * signals. One test validates a broken scene instead, and the last drives a whole level with the
 * money service attached.
 */
#include "enemies/EnemyBody.h"
#include "enemies/EnemyCounter.h"
#include "player/PlayerController.h"
#include "progression/EconomicManager.h"
#include "progression/ProgressionConfig.h"
#include "progression/ProgressionManager.h"
#include "route/PathController.h"
#include "RouteFixture.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Transform.h"
#include "platform/kits/spline/SplineFollower.h"
#include "support/ContentFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace route_testing;
using Implementations::Characters::PlayerController;
using Implementations::EnemyControllers::EnemyBody;
using Implementations::EnemyControllers::EnemyCounter;
using Implementations::Game::CanShootSignal;
using Implementations::Game::GameplayResultSignal;
using Implementations::Game::GetRocketScreenSignal;
using Implementations::Game::LoadingLevelSignal;
using Implementations::Game::PraiseIconsSignal;
using Implementations::Game::StartFightSignal;
using Implementations::Path::PathController;

// A JSON member without braces, spliced into a step after a comma. The id "vehicle" must match the
// vehicle object in the scenes below.
constexpr const char* VehicleRef = R"("_playerController": {"ref": "vehicle", "component": "PlayerController"})";

// A level's route authored in content: a vehicle, a spline with points along
// +z, two fight groups, and the route's steps.
class RouteSteps : public testing::Test {
protected:
    // steps is one or more JSON step objects joined by commas; it becomes the content of the
    // route's _pathBehaviors list. Find and the accessors built on it work once this has spawned
    // the scene.
    void Build(const std::string& steps) {
        folder.Add("catalog-dummy", "scene", "scenes/dummy.json", R"({"objects": []})");
        library = std::make_unique<platform::ContentLibrary>(folder.Root());
        const std::string scene = R"({"objects": [
            {"name": "Vehicle", "id": "vehicle", "components": [{"type": "PlayerController"}]},
            {"name": "Spline", "id": "spline", "components": [{"type": "Spline",
                "_shape": {"points": [[0, 0, 0], [0, 0, 10], [0, 0, 20]]}}]},
            {"name": "GroupA", "id": "a", "components": [{"type": "EnemyCounter"}]},
            {"name": "GroupB", "id": "b", "components": [{"type": "EnemyCounter"}]},
            {"name": "Route", "components": [{"type": "PathController", "_pathBehaviors": [)" + steps + R"(]}]}]})";
        const platform::Build build = library->BuildSceneText("scenes/route.json", scene, stage.world.scene);
        for (platform::Component* component : build.components) {
            stage.container.InjectDynamic(*component);
        }
        for (platform::GameObject* root : build.roots) {
            stage.world.scene.Spawn(*root);
        }
        // Reports the level as loaded. The result latch, resolved when the stage was made, listens
        // for loads, so this goes out before a route is activated.
        stage.bus.Fire(LoadingLevelSignal{true});
    }
    platform::GameObject& Find(const char* name) {
        platform::GameObject* object = stage.world.scene.Find(name);
        if (object == nullptr) {
            throw std::runtime_error(std::string("the test scene has no ") + name);
        }
        return *object;
    }
    PlayerController& Vehicle() { return *Find("Vehicle").GetComponent<PlayerController>(); }
    EnemyCounter& Group(const char* name) { return *Find(name).GetComponent<EnemyCounter>(); }
    PathController& Route() { return *Find("Route").GetComponent<PathController>(); }
    // Puts a bare soldier on the group's list; a fight treats the group as alive while this list
    // is not empty.
    void Join(EnemyCounter& group) {
        EnemyBody& body = stage.world.Spawn("Soldier").AddComponent<EnemyBody>();
        group.bodies.emplace_back(body);
    }
    // The vehicle of this scene has no spline follower, so the tests move it by hand and a motion
    // step has just its distance to the point to go by.
    void PlaceVehicle(float z) { Vehicle().GetGameObject().GetTransform().SetPosition({0, 0, z}); }

    // Members are destroyed in reverse order: the library goes before the folder it was opened on,
    // and the stage with its world and bus goes last.
    RouteStage stage;
    testing_support::ContentFolder folder;
    std::unique_ptr<platform::ContentLibrary> library;
};

TEST_F(RouteSteps, MotionSetsTheSpeedAndArrivesWithinReachOfItsPoint) {
    Build(std::string(R"({"type": "MotionBehavior", "_splineComputer": {"ref": "spline", "component": "Spline"},
                          "_numberPoint": 1, "_moveSpeed": 8, )") + VehicleRef + "}");
    stage.recorder.Listen<StartFightSignal>();
    Route().Activate();
    EXPECT_EQ(Vehicle().newSpeed, 8.0f);

    // Point 1 lies at z 10, so the vehicle stands 0.8 short of it here and 0.74 short after the
    // next move.
    PlaceVehicle(9.2f);
    stage.Frames(5);
    EXPECT_TRUE(Route().Steps().size() == 1);
    PlaceVehicle(9.26f);
    stage.Frames(1);
    // Nothing follows the motion step: a second motion to the same point is already there.
    Route().Activate();
    EXPECT_EQ(Vehicle().newSpeed, 8.0f);
}

// A motion step ends by its distance test; passing the point's progress ends
// it too, but only on the spline the step drives along: a follower on another
// spline says nothing about where the vehicle is on this one.
TEST(RouteMotion, OnlyProgressAlongTheStepsOwnSplineCountsAsPassingItsPoint) {
    // followed is the id of the spline the follower runs on, progress its place from 0 at the
    // start to 1 at the end, and arrived whether the motion step should end.
    struct Case {
        const char* followed;
        double progress;
        bool arrived;
    };
    // Point 1 is halfway along the route. Progress 1.0 is past it, but that counts on the route's
    // spline and not on the side one; 0.2 on the route has not reached it.
    for (const Case& c : {Case{"side", 1.0, false}, Case{"route", 1.0, true}, Case{"route", 0.2, false}}) {
        SCOPED_TRACE(std::string(c.followed) + " at " + std::to_string(c.progress));
        RouteStage stage;
        testing_support::ContentFolder folder;
        folder.Add("catalog-dummy", "scene", "scenes/dummy.json", R"({"objects": []})");
        platform::ContentLibrary library(folder.Root());
        // c.followed is spliced into the follower's reference, so the cases share one scene. The
        // side spline runs parallel, 50 units away in x, which keeps a vehicle on it out of reach
        // of point 1 by distance.
        const platform::Build build = library.BuildSceneText("scenes/level.json", std::string(R"({"objects": [
            {"name": "Route", "id": "route", "components": [{"type": "Spline",
                "_shape": {"points": [[0, 0, 0], [0, 0, 10], [0, 0, 20]]}}]},
            {"name": "Side", "id": "side", "components": [{"type": "Spline",
                "_shape": {"points": [[50, 0, 0], [50, 0, 10], [50, 0, 20]]}}]},
            {"name": "Vehicle", "id": "vehicle", "components": [
                {"type": "SplineFollower", "_spline": {"ref": ")") + c.followed + R"(", "component": "Spline"}},
                {"type": "PlayerController", "splineFollower": {"ref": "vehicle", "component": "SplineFollower"}}]},
            {"name": "Path", "components": [{"type": "PathController", "_pathBehaviors": [
                {"type": "MotionBehavior", "_numberPoint": 1, "_moveSpeed": 6,
                 "_splineComputer": {"ref": "route", "component": "Spline"}, )" + VehicleRef + R"(},
                {"type": "StopMotionBehavior", )" + VehicleRef + "}]}]}]}",
                                                              stage.world.scene);
        for (platform::Component* component : build.components) {
            stage.container.InjectDynamic(*component);
        }
        for (platform::GameObject* root : build.roots) {
            stage.world.scene.Spawn(*root);
        }
        platform::GameObject& vehicle = *stage.world.scene.Find("Vehicle");
        vehicle.GetComponent<platform::SplineFollower>()->SetProgress(c.progress);
        // One frame lets the objects start with the progress already set, before the route is
        // activated.
        stage.Frames(1);

        stage.world.scene.Find("Path")->GetComponent<PathController>()->Activate();
        stage.Frames(5);
        // The stop step follows the motion step and sets the speed to 0. A speed of 0 therefore
        // shows that the motion ended, and 6 that it is still driving.
        const float speed = vehicle.GetComponent<PlayerController>()->newSpeed;
        EXPECT_EQ(speed, c.arrived ? 0.0f : 6.0f) << "the stop after the motion step ran, or not";
    }
}

TEST_F(RouteSteps, AFightStopsForEachGroupWithEnemiesAndWaitsForEveryGroupInTurn) {
    Build(std::string(R"({"type": "FightBehavior", "_spotNumber": 2,
                          "_enemiesCounter": [{"ref": "a", "component": "EnemyCounter"},
                                              {"ref": "b", "component": "EnemyCounter"}], )") +
          VehicleRef + R"(}, {"type": "StopMotionBehavior", )" + VehicleRef + "}");
    stage.recorder.Listen<StartFightSignal>().Listen<CanShootSignal>();
    Join(Group("GroupA"));
    Join(Group("GroupB"));
    Vehicle().newSpeed = 6.0f;

    Route().Activate();
    EXPECT_EQ(Vehicle().newSpeed, 0.0f);
    ASSERT_EQ(stage.recorder.Count<StartFightSignal>(), 1u);
    EXPECT_EQ(stage.recorder.Last<StartFightSignal>().spotNumber, 2);
    EXPECT_FALSE(stage.recorder.Last<StartFightSignal>().endFight);

    // The second group is emptied first. The step waits on a, then on b, so nothing ends while a
    // has a soldier; once a is cleared too, b is found empty and the fight closes within 3 frames.
    Group("GroupB").bodies.clear();
    stage.Frames(10);
    EXPECT_EQ(stage.recorder.Count<CanShootSignal>(), 0u) << "group a is still fighting";
    Group("GroupA").bodies.clear();
    stage.Frames(3);
    EXPECT_EQ(stage.recorder.Order(),
              (std::vector<std::string>{"StartFightSignal", "CanShootSignal", "StartFightSignal"}));
    EXPECT_TRUE(stage.recorder.Last<StartFightSignal>().endFight);
}

TEST_F(RouteSteps, AFightWithoutEnemiesDoesNotStopTheVehicle) {
    // No soldier joins the group, so the fight has nothing to stop for. With _dontStopFight set it
    // still sends StartFightSignal and CanShootSignal, but leaves out the closing
    // StartFightSignal.
    Build(std::string(R"({"type": "FightBehavior", "_dontStopFight": true,
                          "_enemiesCounter": [{"ref": "a", "component": "EnemyCounter"}], )") +
          VehicleRef + "}");
    stage.recorder.Listen<StartFightSignal>().Listen<CanShootSignal>();
    Vehicle().newSpeed = 6.0f;
    Route().Activate();
    stage.Frames(3);
    EXPECT_EQ(Vehicle().newSpeed, 6.0f);
    EXPECT_EQ(stage.recorder.Order(), (std::vector<std::string>{"StartFightSignal", "CanShootSignal"}))
        << "a fight left open sends no end";
}

// The end point under each progress count, scene kind and vehicle state.
struct EndCase {
    // This is saved progress: in the cases below, 0 and 1 end in the rocket screen, 2 and 3 in the
    // level result. damaged means 280 of 300 health, which takes the praise out of expected.
    int counterLevel;
    bool testScene;
    bool damaged;
    std::vector<std::string> expected;
};

class EndPoint : public RouteSteps, public testing::WithParamInterface<EndCase> {};

TEST_P(EndPoint, ReportsThePerfectFightThenTheRocketScreenOrTheResult) {
    const EndCase& row = GetParam();
    stage.Save().SaveForceParameter("CounterLevel", row.counterLevel);
    Build(std::string(R"({"type": "EndPointBehavior", "_testScene": )") + (row.testScene ? "true" : "false") +
          ", " + VehicleRef + "}");
    // The saved hp is the full health the vehicle's own is compared with: 300 of 300 is a perfect
    // fight, 280 is not.
    stage.Save().SaveForceParameter("hp", 300);
    Vehicle().health(row.damaged ? 280.0f : 300.0f);
    stage.recorder.Listen<PraiseIconsSignal>()
        .Listen<CanShootSignal>()
        .Listen<GetRocketScreenSignal>()
        .Listen<GameplayResultSignal>();

    Route().Activate();
    // The end point waits 1.5 s before it goes on: 89 frames fall just short of that and 91, at
    // 1.52 s, are past it. The praise comes before the wait, so an unhurt vehicle has one signal
    // by the first check and a damaged one has none.
    stage.Frames(89);  // 1.48 s
    EXPECT_EQ(stage.recorder.Order().size(), row.damaged ? 0u : 1u);
    stage.Frames(2);
    EXPECT_EQ(stage.recorder.Order(), row.expected);
    if (stage.recorder.Count<GameplayResultSignal>() > 0) {
        EXPECT_EQ(stage.recorder.Last<GameplayResultSignal>().isCompleted, !row.testScene);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndPoint,
    testing::Values(EndCase{0, false, false, {"PraiseIconsSignal", "CanShootSignal", "GetRocketScreenSignal"}},
                    EndCase{1, false, true, {"CanShootSignal", "GetRocketScreenSignal"}},
                    EndCase{2, false, false, {"PraiseIconsSignal", "CanShootSignal", "GameplayResultSignal"}},
                    EndCase{3, true, true, {"CanShootSignal", "GameplayResultSignal"}}),
    [](const testing::TestParamInfo<EndCase>& info) {
        // Builds the test name from the row, such as CounterLevel3TestSceneDamaged. It must be
        // unique per case and contain no spaces or punctuation, or the test framework rejects it.
        const EndCase& row = info.param;
        return "CounterLevel" + std::to_string(row.counterLevel) + (row.testScene ? "TestScene" : "Level") +
               (row.damaged ? "Damaged" : "Unhurt");
    });

TEST_F(RouteSteps, AVehicleThatDiedDuringTheEndPointWaitGetsNoWinAndTheLatchKeepsOneResult) {
    stage.Save().SaveForceParameter("CounterLevel", 2);
    Build(std::string(R"({"type": "EndPointBehavior", )") + VehicleRef + "}");
    stage.recorder.Listen<GameplayResultSignal>();
    Route().Activate();
    // Thirty frames are 0.5 s, inside the 1.5 s wait. The vehicle dies there, and the next 100
    // frames carry time past the end of the wait, where no result is sent for a dead vehicle.
    stage.Frames(30);
    Vehicle().isDead(true);
    stage.Frames(100);
    EXPECT_EQ(stage.recorder.Count<GameplayResultSignal>(), 0u);

    Vehicle().isDead(false);
    // Shuts the latch by hand, as if a result had been given. The vehicle is alive again, so the
    // closed latch is what holds back the second run's result.
    stage.container.Resolve<Implementations::Game::LevelResultLatch>().TryShut();
    Route().Activate();
    stage.Frames(100);
    EXPECT_EQ(stage.recorder.Count<GameplayResultSignal>(), 0u) << "the level already had its result";
}

TEST_F(RouteSteps, ValidationReportsAPointTheSplineDoesNotHaveAndMissingReferences) {
    // The spline has points 0 and 1, so _numberPoint 2 is the first number out of range. The other
    // faults are two missing vehicles, a null group and a null step.
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"name": "Spline", "id": "spline", "components": [{"type": "Spline", "_shape": {"points": [[0,0,0],[0,0,1]]}}]},
        {"name": "Route", "components": [{"type": "PathController", "_pathBehaviors": [
            {"type": "MotionBehavior", "_splineComputer": {"ref": "spline", "component": "Spline"}, "_numberPoint": 2},
            {"type": "FightBehavior", "_enemiesCounter": [null]}, null]}]}]})");
    platform::ContentLibrary check(folder.Root());
    std::vector<std::string> texts;
    for (const platform::ContentIssue& issue : check.ValidateAll()) {
        texts.push_back(issue.Text());
    }
    const std::string at = "scenes/level.json: Route/PathController._pathBehaviors";
    // The comparison depends on order: issues come out step by step, with a step's missing vehicle
    // before its other findings.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         at + "[0]._playerController: the step needs the vehicle it drives",
                         at + "[0]._numberPoint: point 2 is not one of the spline's 2 points",
                         at + "[1]._playerController: the fight needs the vehicle it stops",
                         at + "[1]._enemiesCounter[0]: empty fight group",
                         at + "[2]: empty route step"}));
}

// A small level played through: the vehicle drives its spline to a fight
// spot, stops while the group lives, drives on once the group is cleared and
// reaches the end point, which reports one win; the money service banks the
// kill and the level reward once.
TEST(RouteLevel, DrivesFightsAndEndsWithOneResultAndItsMoneyBankedOnce) {
    RouteStage stage;
    stage.bus.Declare<Implementations::Game::MoneyCounterSignal>();
    stage.bus.Declare<Implementations::Game::MoneyUICounterSignal>();
    stage.bus.Declare<Implementations::Game::UpdatePriceSignal>();
    stage.bus.Declare<Implementations::Game::DisableUpgradeButtonSignal>();
    stage.bus.Declare<Implementations::Game::LevelCounterSignal>();
    stage.bus.Declare<Implementations::Game::UpgradeStatSignal>();
    Implementations::Progression::ProgressionConfig config;
    stage.container.BindInstance(config);
    stage.container.BindSingle<Implementations::Progression::ProgressionManager>();
    stage.container.BindSingle<Implementations::Progression::EconomicManager>();
    // Nothing else in the test asks for the manager, so it is resolved here to exist before the
    // level is loaded and the money signal is fired.
    stage.container.Resolve<Implementations::Progression::EconomicManager>();
    // At level 2 the end point gives a result and not the rocket screen.
    stage.Save().SaveForceParameter("CounterLevel", 2);
    stage.recorder.Listen<StartFightSignal>().Listen<GameplayResultSignal>();

    testing_support::ContentFolder folder;
    folder.Add("catalog-dummy", "scene", "scenes/dummy.json", R"({"objects": []})");
    platform::ContentLibrary library(folder.Root());
    const std::string vehicle = R"("_playerController": {"ref": "vehicle", "component": "PlayerController"})";
    const std::string spline = R"("_splineComputer": {"ref": "spline", "component": "Spline"})";
    const platform::Build build = library.BuildSceneText("scenes/level.json", R"({"objects": [
        {"name": "Spline", "id": "spline", "components": [{"type": "Spline",
            "_shape": {"points": [[0, 0, 0], [0, 0, 10], [0, 0, 20]]}}]},
        {"name": "Vehicle", "id": "vehicle", "components": [
            {"type": "SplineFollower", "_spline": {"ref": "spline", "component": "Spline"}},
            {"type": "PlayerController", "splineFollower": {"ref": "vehicle", "component": "SplineFollower"}}]},
        {"name": "Group", "id": "group", "components": [{"type": "EnemyCounter"}]},
        {"name": "Route", "components": [{"type": "PathController", "_pathBehaviors": [
            {"type": "MotionBehavior", "_numberPoint": 1, "_moveSpeed": 6, )" + spline + ", " + vehicle + R"(},
            {"type": "FightBehavior", "_spotNumber": 1,
             "_enemiesCounter": [{"ref": "group", "component": "EnemyCounter"}], )" + vehicle + R"(},
            {"type": "MotionBehavior", "_numberPoint": 2, "_moveSpeed": 6, )" + spline + ", " + vehicle + R"(},
            {"type": "EndPointBehavior", )" + vehicle + "}]}]}]}",
                                                          stage.world.scene);
    for (platform::Component* component : build.components) {
        stage.container.InjectDynamic(*component);
    }
    for (platform::GameObject* root : build.roots) {
        stage.world.scene.Spawn(*root);
    }
    stage.bus.Fire(LoadingLevelSignal{false});
    stage.bus.Fire(LoadingLevelSignal{true});
    platform::GameObject& soldier = stage.world.Spawn("Soldier");
    auto& group = *stage.world.scene.Find("Group")->GetComponent<EnemyCounter>();
    group.bodies.emplace_back(soldier.AddComponent<EnemyBody>());
    auto& route = *stage.world.scene.Find("Route")->GetComponent<PathController>();
    const platform::Transform& car = stage.world.scene.Find("Vehicle")->GetTransform();

    stage.Frames(1);  // the level's objects start, the vehicle standing
    route.Activate();
    ASSERT_TRUE(stage.world.RunUntil([&] { return stage.recorder.Count<StartFightSignal>() == 1; }, 1200));
    // Two seconds for the ramp down; the position is then taken and compared again after another
    // second, so a creeping vehicle would show.
    stage.Frames(120);
    const float stoppedAt = car.Position().z;
    EXPECT_NEAR(stoppedAt, 10.0f, 2.0f) << "the vehicle ramps down at the fight spot";
    stage.Frames(60);
    EXPECT_FLOAT_EQ(car.Position().z, stoppedAt) << "and waits while the group lives";

    group.bodies.clear();  // the scripted kill
    stage.bus.Fire(Implementations::Game::MoneyCounterSignal{7});
    ASSERT_TRUE(stage.world.RunUntil([&] { return stage.recorder.Count<GameplayResultSignal>() > 0; }, 1200));
    // Runs over 3 s beyond the first result, so a second one, or money banked twice, would show up
    // in the checks. The expected total is 7 + 50 + 95 + 50 = 202.
    stage.Frames(200);

    EXPECT_EQ(stage.recorder.Count<GameplayResultSignal>(), 1u);
    EXPECT_TRUE(stage.recorder.Last<GameplayResultSignal>().isCompleted);
    EXPECT_GT(car.Position().z, 19.0f);
    // The kill's 7 in the pull, then 25 * 2 + 95 and 25 * 2 more for the win.
    EXPECT_EQ(stage.Save().GetParameter("MoneyCounter", 0), 7 + 25 * 2 + 95 + 25 * 2);
}

}  // namespace
