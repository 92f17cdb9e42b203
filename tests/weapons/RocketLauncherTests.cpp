/*
 * Tests a rocket launcher by firing signals on a stage's bus or calling Shoot directly, then
 * reading what a recorder, a cast stub and the rocket service have collected. A press goes through
 * the bus to the animator, whose clip event calls Shoot, and rocket mode ends by a signal half a
 * second after that. Checks made right after a Fire see only what the launcher does inside the
 * call; the rest needs simulated time. The recorder keeps adding up, so tests clear it before
 * counting a new phase.
 */
#include "weapons/LauncherFixture.h"

#include "weapons/PlayerProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/RocketLauncher.h"
#include "support/LogCapture.h"

#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace weapon_testing {
namespace {

// A launcher under a camera, with a fallback aim point 50 ahead, whose rocket
// pool makes rockets that fly at 100 units per second.
class Launcher : public LauncherFixture {
protected:
    // Camera, wall and fallback point share height 5 on the z axis while the muzzle sits at height
    // 4, so the upward slope of its aim tells the targets apart: 1 in 29 for the wall, 1 in 49 for
    // the fallback.
    Launcher()
        : LauncherFixture(R"(
            {"id": "camera", "name": "camera", "tag": "MainCamera", "position": [0, 5, 0]},
            {"id": "fake", "name": "fake", "position": [0, 5, 50]},
            {"id": "launcher", "name": "launcher", "components": [
                {"type": "Animator", "id": "animator", "_controller": {
                    "parameters": [{"name": "Shot", "type": "Trigger"}],
                    "states": [{"name": "Ready"},
                               {"name": "Launch", "clip": {"length": 0.5, "events": [{"time": 0.1, "method": "Shoot"}]}}],
                    "defaultState": "Ready",
                    "transitions": [{"from": "Ready", "to": "Launch", "conditions": [{"parameter": "Shot", "mode": "If"}]},
                                    {"from": "Launch", "to": "Ready", "hasExitTime": true, "exitTime": 1}]}},
                {"type": "RocketLauncher", "_animator": {"ref": "animator"}, "_shootPosition": {"ref": "muzzle"},
                 "_projectileContract": {"_assetReference": "rocket"}, "_fakeShootPoint": {"ref": "fake"}}],
             "children": [{"id": "muzzle", "name": "muzzle", "position": [0, 4, 1]}]},
            {"id": "wall", "name": "wall", "position": [0, 5, 30]})") {
        // The order, count and last-signal checks on rocket mode below depend on this
        // subscription.
        stage.recorder.Listen<RocketLauncherActivateSignal>();
    }
    RocketLauncher& Weapon() { return stage.Get<RocketLauncher>("launcher"); }
};

TEST_F(Launcher, PublishesTheFullCooldownAtLevelStartAndCountsItDownFromTheFirstSwitchOff) {
    stage.bus.Fire(LevelStartedSignal{});
    EXPECT_EQ(Timers(), std::vector<float>{10.0f});

    // Drops the 10 from the level start, so that the values below come from the countdown alone.
    stage.recorder.Clear();
    stage.bus.Fire(RocketLauncherActivateSignal{false});
    stage.bus.Fire(RocketLauncherActivateSignal{false});  // a second switch-off runs no second countdown
    ASSERT_EQ(Timers().size(), 1u);
    // The first step is taken inside Fire, before any simulated time has passed, and subtracts one
    // frame's delta.
    EXPECT_FLOAT_EQ(Timers()[0], 10.0f - platform::Time::DeltaTime());
    // Longer than the countdown on purpose: 10 s in 0.02 s steps gives about 500 values, whereas
    // one that failed to stop would give about 600.
    stage.test.RunFor(12.0);
    const std::vector<float> values = Timers();
    EXPECT_NEAR(static_cast<double>(values.size()), 500.0, 2.0);
    EXPECT_LE(values.back(), 0.0f);
    EXPECT_GT(values.back(), -0.02f);
    // Leaves out the last pair; the final value is bounded by the two checks above instead.
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        EXPECT_NEAR(values[i - 1] - values[i], 0.02f, 1e-4f);
    }

    // Switching rocket mode on must not start a countdown, so ten frames pass without a timer
    // value.
    stage.recorder.Clear();
    stage.bus.Fire(RocketLauncherActivateSignal{true});
    stage.test.Frames(10);
    EXPECT_EQ(stage.recorder.Count<TimerRocketLauncherSignal>(), 0u);
}

TEST_F(Launcher, APressPublishesTheCooldownThenRocketModeThenTheClipLaunchesARocket) {
    // A release is ignored entirely; only a press with true acts.
    stage.bus.Fire(RocketButtonSignal{false});
    EXPECT_TRUE(stage.recorder.Order().empty());
    stage.bus.Fire(RocketButtonSignal{true});
    EXPECT_EQ(stage.recorder.Order(),
              (std::vector<std::string>{"TimerRocketLauncherSignal", "RocketLauncherActivateSignal"}));
    EXPECT_EQ(Timers(), std::vector<float>{10.0f});
    EXPECT_TRUE(stage.recorder.Last<RocketLauncherActivateSignal>().isActivate);
    // The trigger is still set because no frame has run to consume it, which is also why no rocket
    // exists yet.
    EXPECT_TRUE(stage.Get<platform::Animator>("launcher").IsTriggerSet("Shot"));
    EXPECT_TRUE(stage.service.Instances("rocket").empty());
    // 0.3 s lies past the event at 0.1 s and short of the clip's end at 0.5 s, so Shoot runs once.
    stage.test.RunFor(0.3);  // the launch clip's event calls Shoot
    EXPECT_EQ(stage.service.Instances("rocket").size(), 1u);
}

TEST_F(Launcher, ShootsAtWhatTheCameraSeesOrAtTheFallbackPointAndEndsRocketMode500MsLater) {
    stage.casts.hits[ICastQueries::DefaultCastLayers] = stage.HitOn("wall", {0.0f, 5.0f, 30.0f});
    // Calling Shoot directly skips the press, so the only rocket mode signal to expect is the one
    // that ends it.
    Weapon().Shoot();
    ASSERT_EQ(stage.casts.calls.size(), 1u);
    EXPECT_FALSE(stage.casts.calls[0].sphere);
    auto* rocket = dynamic_cast<Projectile*>(stage.service.Instances("rocket").at(0));
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(rocket->GetGameObject().ActiveSelf());
    EXPECT_EQ(static_cast<PlayerProjectile*>(rocket->Strategy())->Damage(), 10000);
    // 0.45 s and then 0.55 s after the shot bracket the 500 ms delay.
    stage.test.RunFor(0.45);
    EXPECT_EQ(stage.recorder.Count<RocketLauncherActivateSignal>(), 0u);
    stage.test.RunFor(0.1);
    ASSERT_EQ(stage.recorder.Count<RocketLauncherActivateSignal>(), 1u);
    EXPECT_FALSE(stage.recorder.Last<RocketLauncherActivateSignal>().isActivate);

    // The camera ray finds nothing: the muzzle turns to the fallback point.
    stage.casts.hits.clear();
    Weapon().Shoot();
    const platform::Vector3 forward = stage.Object("muzzle").GetTransform().Forward();
    // The direction (0, 1, 49) normalizes to y = 0.0204. A muzzle still aimed at the wall would
    // give about 0.034, outside the tolerance.
    EXPECT_NEAR(forward.y, 0.02f, 0.01f);  // from height 4 up to 5, 49 ahead
    EXPECT_GT(forward.z, 0.99f);
}

TEST_F(Launcher, WithoutARocketTheLaunchIsSkippedAndRocketModeStillEnds) {
    testing_support::LogCapture log;
    // This stage has its own bus and recorder, separate from the fixture's, and borrows only the
    // cast stub, which holds no hits here.
    Stage bare;  // nothing serves the rocket
    bare.container.BindInstance<TestCasts, ICastQueries>(stage.casts);
    RegisterWeaponStageTypes();
    bare.Load(R"({"id": "launcher", "name": "launcher", "components": [
        {"type": "RocketLauncher", "_shootPosition": {"ref": "launcher"},
         "_projectileContract": {"_assetReference": "rocket"}}]})");
    bare.test.Frames(1);
    // The fixture subscribed on its own stage only, so this recorder must listen before Shoot is
    // called.
    bare.recorder.Listen<RocketLauncherActivateSignal>();
    bare.Get<RocketLauncher>("launcher").Shoot();
    bare.test.RunFor(0.6);
    // The missing rocket must not cut Shoot short before it schedules the end of rocket mode, or
    // the mode would stay on.
    ASSERT_EQ(bare.recorder.Count<RocketLauncherActivateSignal>(), 1u);
    EXPECT_FALSE(bare.recorder.Last<RocketLauncherActivateSignal>().isActivate);
    // Matches part of the launcher's log message, so rewording that message means changing this
    // text too.
    EXPECT_TRUE(log.Contains("no rocket to launch"));
}

}  // namespace
}  // namespace weapon_testing
