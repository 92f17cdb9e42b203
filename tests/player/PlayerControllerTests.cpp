/*
 * Runs the player's vehicle on a test stage and checks its health, speed ramps, damage looks,
 * death and the signals it publishes. A scene is written as JSON, loaded and given one frame to
 * start; signals, hits and states are then applied while time advances by frames, physics steps or
 * seconds. Much depends on the level start: it rereads the health, and 1500 ms later that health
 * becomes the maximum that the damage looks are measured against. The recorder counts the signals
 * of a type only once Listen has been called for it, so the tests call it just before the action
 * they check.
 */
#include "player/StageRenderers.h"

#include "player/PlayerController.h"
#include "player/States/CharacterIdleBehavior.h"
#include "player/States/CharacterMoveBehavior.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>

namespace vehicle_testing {
namespace {

using Implementations::Characters::PlayerController;
using Implementations::Characters::States::CharacterIdleBehavior;
using Implementations::Characters::States::CharacterMoveBehavior;

// A vehicle with a follower, two body and one gun renderer, and the smoke and
// fire effects, switched off as authored.
std::string VehicleScene(float health, const std::string& carMaterials = R"(["smoke-body", "fire-body"])") {
    // The car materials are spliced in as raw JSON, so a test can pass a shorter list and leave a
    // damage step without its material.
    return R"(
        {"id": "vehicle", "name": "vehicle", "components": [
            {"type": "Animator", "id": "own"},
            {"type": "SplineFollower", "id": "follower"},
            {"type": "PlayerController", "splineFollower": {"ref": "follower"}, "animator": {"ref": "own"},
             "_charAnimator": {"ref": "figure"}, "_machinegunAnimator": {"ref": "gun"},
             "_smokeParticles": {"ref": "smoke"}, "_fireParticles": {"ref": "fire"},
             "_carMeshes": [{"ref": "body1"}, {"ref": "body2"}], "_gunMeshes": [{"ref": "gunMesh"}],
             "_carMaterials": )" + carMaterials + R"(, "_gunMaterials": ["smoke-gun", "fire-gun"],
             "health": )" + std::to_string(health) + R"(}]},
        {"id": "figure", "name": "figure", "components": [{"type": "Animator"}]},
        {"id": "gun", "name": "gun", "components": [{"type": "Animator"}]},
        {"id": "smoke", "name": "smoke", "active": false},
        {"id": "fire", "name": "fire", "active": false},
        {"id": "body1", "name": "body1", "components": [)" + TestRenderer() + R"(]},
        {"id": "body2", "name": "body2", "components": [)" + TestRenderer() + R"(]},
        {"id": "gunMesh", "name": "gunMesh", "components": [)" + TestRenderer() + R"(]})";
}

class Vehicle : public ::testing::Test {
protected:
    void Load(float health, const std::string& carMaterials = R"(["smoke-body", "fire-body"])") {
        stage.Load(VehicleScene(health, carMaterials));
        stage.test.Frames(1);  // Start
    }
    PlayerController& Player() { return stage.Get<PlayerController>("vehicle"); }
    platform::SplineFollower& Follower() { return stage.Get<platform::SplineFollower>("vehicle"); }
    // The follower's speed now and after each of the next `steps` physics steps.
    std::vector<float> Trace(int steps) {
        // The result has steps + 1 entries: entry 0 is the speed before any step, and entry n the
        // speed after n steps.
        std::vector<float> speeds{Follower().Speed()};
        for (int i = 0; i < steps; ++i) {
            stage.Steps(1);
            speeds.push_back(Follower().Speed());
        }
        return speeds;
    }
    std::string Material(const char* renderer) { return MaterialName(stage.Get<platform::MeshRenderer>(renderer)); }
    // Level start, and the 1500 ms after which the health is the looks' maximum.
    void StartLevel() {
        stage.bus.Fire(LevelStartedSignal{});
        // Runs 0.1 s past the 1500 ms, so that the delayed step has surely happened.
        stage.test.RunFor(1.6);
    }

    // The stage has to be declared before renderAssets, which is built from it. Members are
    // destroyed in reverse order, so the renderers let go of the stage's library before the stage
    // goes.
    Stage stage;
    StageRenderAssets renderAssets{stage};
};

TEST_F(Vehicle, SeedsItsHealthOnlyWhenTheStoredOrAuthoredValueIsZero) {
    struct Case {
        float authored;
        std::optional<std::string> stored;
        float health;
        std::optional<std::string> storedAfter;
    };
    // A stored value wins over the authored one, as 120 does over 250. A stored "0" counts as no
    // value. The default of 300 is written back to the store, but an authored 250 is used without
    // being stored.
    const Case cases[] = {
        {0.0f, std::nullopt, 300.0f, "300"},
        {250.0f, std::nullopt, 250.0f, std::nullopt},
        {0.0f, "0", 300.0f, "300"},
        {250.0f, "120", 120.0f, "120"},
    };
    for (const Case& c : cases) {
        // Each case has its own stage, so that the "hp" stored by one case cannot reach the next.
        Stage local;
        if (c.stored) {
            // The value must be in the store before the load and the first frame, in which the
            // vehicle picks its health.
            local.store.Set("hp", *c.stored);
        }
        local.Load(VehicleScene(c.authored));
        local.test.Frames(1);
        SCOPED_TRACE(c.authored);
        EXPECT_EQ(local.Get<PlayerController>("vehicle").health(), c.health);
        EXPECT_EQ(local.store.Has("hp") ? std::optional<std::string>(local.store.Get("hp", "")) : std::nullopt,
                  c.storedAfter);
    }
}

TEST_F(Vehicle, LevelStartRereadsHealthPublishesItAndFixesTheMaximum1500MsLater) {
    Load(0.0f);
    stage.recorder.Listen<HealthCounterSignal>();
    // Start has already seeded 300. Saving 340 afterwards shows that the level start reads the
    // store again and does not publish the health it holds.
    stage.save.SaveForceParameter("hp", 340);
    stage.bus.Fire(LevelStartedSignal{});
    EXPECT_EQ(stage.recorder.Last<HealthCounterSignal>().healthCount, 340.0f);
    EXPECT_TRUE(stage.Object("figure").ActiveSelf());
    // The two runs bracket the 1500 ms: at 1.4 s there is no maximum yet, at 1.6 s it is fixed and
    // the figure is hidden.
    stage.test.RunFor(1.4);
    EXPECT_EQ(Player().MaxHealth(), 0.0f);
    stage.test.RunFor(0.2);
    EXPECT_EQ(Player().MaxHealth(), 340.0f);
    EXPECT_FALSE(stage.Object("figure").ActiveSelf());
}

TEST_F(Vehicle, MoveRampClimbsByStepsToTheFirstValueNotBelowTheTargetAndIdleEndsAtExactlyZero) {
    Load(0.0f);
    Player().newSpeed = 6.0f;
    Player().SetState(std::make_unique<CharacterMoveBehavior>());
    const std::vector<float> up = Trace(40);
    EXPECT_EQ(up[0], 0.2f);  // the first step comes at once
    // Entry n is about 0.2 * (n + 1), so entry 29 would be 6.0 in exact arithmetic. The float sum
    // falls just short of it, and the ramp takes one more step to about 6.2 and stays there.
    EXPECT_LT(up[29], 6.0f);
    EXPECT_NEAR(up[30], 6.2f, 1e-4f);
    EXPECT_EQ(up[31], up[30]);
    EXPECT_TRUE(Player().isMoving());

    // Down toward 4 from where the climb ended: stops at the first value not above 4.
    Player().newSpeed = 4.0f;
    Player().SetState(std::make_unique<CharacterMoveBehavior>());
    const std::vector<float> down = Trace(20);
    // Eleven steps of 0.2 lead from 6.2 to about 4.0. Rounding decides whether that already counts
    // as reached or one more step follows, so the end may lie anywhere from 3.8 to 4.
    EXPECT_LE(down.back(), 4.0f);
    EXPECT_GT(down.back(), 3.8f - 1e-4f);

    Follower().SetSpeed(5.0f);
    Player().SetState(std::make_unique<CharacterIdleBehavior>());
    const std::vector<float> idle = Trace(40);
    // The first step down also comes at once: 5.0 - 0.2 = 4.8.
    EXPECT_EQ(idle.front(), 4.8f);
    // The speed must reach 0 itself and not a tiny remainder, since isMoving has to turn false.
    // The search starts from 4.8, so the zero it finds has an entry before it.
    const auto zero = std::find(idle.begin(), idle.end(), 0.0f);
    ASSERT_NE(zero, idle.end());
    EXPECT_GT(*(zero - 1), 0.0f);  // the last step from just above 0 is stored as 0
    EXPECT_LT(*(zero - 1), 1e-5f);
    EXPECT_EQ(idle.back(), 0.0f);
    EXPECT_FALSE(Player().isMoving());
}

TEST_F(Vehicle, AMoveRampStopsAtItsNextStepOnceIdleIsEntered) {
    Load(0.0f);
    Player().newSpeed = 6.0f;
    Player().SetState(std::make_unique<CharacterMoveBehavior>());
    // After the immediate step and five more the speed is about 1.2, far below the target, so the
    // climb is still under way when idle takes over.
    stage.Steps(5);
    Player().SetState(std::make_unique<CharacterIdleBehavior>());
    stage.Steps(20);
    EXPECT_EQ(Follower().Speed(), 0.0f);
    // Another 20 steps at rest show that the old ramp is gone. If it were still running, it would
    // lift the speed again.
    stage.Steps(20);
    EXPECT_EQ(Follower().Speed(), 0.0f);
}

TEST_F(Vehicle, AHeavyHitPassesBothDamageStepsDiesCoastsAndLosesOnce1000MsLater) {
    Load(0.0f);
    StartLevel();
    Follower().SetSpeed(6.0f);
    stage.recorder.Listen<HealthCounterSignal>()
        .Listen<BloodScreenSignal>()
        .Listen<PlayerDeadSignal>()
        .Listen<GameplayResultSignal>();

    Player().GetDamage(1000.0f);
    // The published health is not cut off at zero: 300 - 1000 = -700. Only health() reads 0 after
    // the death.
    EXPECT_EQ(stage.recorder.Last<HealthCounterSignal>().healthCount, -700.0f);
    // The result is listened for as well, so its absence here shows that the loss does not come
    // with the death.
    EXPECT_EQ(stage.recorder.Order(),
              (std::vector<std::string>{"HealthCounterSignal", "BloodScreenSignal", "PlayerDeadSignal"}));
    EXPECT_EQ(Material("body1"), "fire-body");
    EXPECT_EQ(Material("body2"), "fire-body");
    // The gun takes the look but keeps its glow slot for the heat.
    EXPECT_EQ(SlotMaterialName(stage.Get<platform::MeshRenderer>("gunMesh"), 0), "fire-gun");
    EXPECT_EQ(SlotMaterialName(stage.Get<platform::MeshRenderer>("gunMesh"), 1), "glow");
    EXPECT_TRUE(stage.Object("smoke").ActiveSelf());
    EXPECT_TRUE(stage.Object("fire").ActiveSelf());
    EXPECT_EQ(Player().health(), 0.0f);
    EXPECT_TRUE(Player().isDead());
    // The coast takes 0.1 per frame, the first inside the hit; the loss comes
    // 1000 ms after the death, in the frame that passes that time.
    int resultFrame = 0;
    int coastFrames = 0;
    // Runs until the vehicle is at rest and the result has come, whichever is later. The limit of
    // 200 frames keeps a failure from looping forever.
    for (int frame = 1; frame <= 200 && (Follower().Speed() > 0.0f || resultFrame == 0); ++frame) {
        // Read before the frame runs, so that the frame which brings the speed to 0 is still
        // counted.
        const bool coasting = Follower().Speed() > 0.0f;
        stage.test.Frames(1);
        coastFrames += coasting ? 1 : 0;
        if (resultFrame == 0 && stage.recorder.Count<GameplayResultSignal>() > 0) {
            resultFrame = frame;
        }
    }
    // The extra 1 is the step taken inside the hit. Exact arithmetic would need 60 steps from 6.0,
    // but rounding leaves a small rest that takes one more.
    EXPECT_EQ(coastFrames + 1, 61);  // 61 steps of 0.1 down to rest
    EXPECT_EQ(Follower().Speed(), 0.0f);
    // The loss may fall a frame and a half to either side of one second, at 60 frames per second.
    EXPECT_NEAR(resultFrame / 60.0, 1.0, 1.5 / 60.0);
    ASSERT_EQ(stage.recorder.Count<GameplayResultSignal>(), 1u);
    EXPECT_FALSE(stage.recorder.Last<GameplayResultSignal>().isCompleted);

    // A hit on a dead vehicle publishes no health, and the two further seconds bring no second
    // loss or death.
    Player().GetDamage(10.0f);
    EXPECT_EQ(stage.recorder.Count<HealthCounterSignal>(), 1u);
    stage.test.RunFor(2.0);
    EXPECT_EQ(stage.recorder.Count<GameplayResultSignal>(), 1u);
    EXPECT_EQ(stage.recorder.Count<PlayerDeadSignal>(), 1u);
}

TEST_F(Vehicle, DamageLooksShowAt65AndAt20PercentIncludingEqualityButNotBeforeTheMaximumIsFixed) {
    Load(0.0f);
    stage.bus.Fire(LevelStartedSignal{});
    // 100 is well below 65 % of 300, so the smoke would show if the looks were measured against
    // the health at the level start.
    Player().GetDamage(200.0f);  // 100 left, but no maximum yet
    EXPECT_FALSE(stage.Object("smoke").ActiveSelf());
    EXPECT_EQ(Material("body1"), "mixed");  // as authored: paint and glow

    Stage fresh;
    // The renderers' library is one shared setting, so this takes it over from the fixture's
    // stage. From here on only the fresh stage's materials are looked up.
    StageRenderAssets freshAssets{fresh};
    fresh.Load(VehicleScene(0.0f));
    fresh.test.Frames(1);
    fresh.bus.Fire(LevelStartedSignal{});
    fresh.test.RunFor(1.6);
    auto& player = fresh.Get<PlayerController>("vehicle");
    // 300 - 105 = 195, which is 0.65 * 300. The next hit takes 135 more and leaves 60, which is
    // 0.2 * 300, so both comparisons have to include equality.
    player.GetDamage(105.0f);  // exactly 65 % of 300 left
    EXPECT_TRUE(fresh.Object("smoke").ActiveSelf());
    EXPECT_FALSE(fresh.Object("fire").ActiveSelf());
    EXPECT_EQ(MaterialName(fresh.Get<platform::MeshRenderer>("body2")), "smoke-body");
    EXPECT_EQ(SlotMaterialName(fresh.Get<platform::MeshRenderer>("gunMesh"), 0), "smoke-gun");
    EXPECT_EQ(SlotMaterialName(fresh.Get<platform::MeshRenderer>("gunMesh"), 1), "glow");
    player.GetDamage(135.0f);  // 60 left: exactly 20 %
    EXPECT_TRUE(fresh.Object("fire").ActiveSelf());
    EXPECT_EQ(MaterialName(fresh.Get<platform::MeshRenderer>("body1")), "fire-body");
    EXPECT_FALSE(player.isDead());
}

TEST_F(Vehicle, AMissingDamageMaterialIsSkippedWithALogAndTheVehicleStillDies) {
    Load(0.0f, R"(["smoke-body"])");
    StartLevel();
    stage.recorder.Listen<PlayerDeadSignal>();
    testing_support::LogCapture log;
    // 300 - 400 is below both limits and below zero, so one hit asks for both steps and the death.
    // The body keeps the material of step 1, while the fire effect, which needs no material, still
    // comes on.
    Player().GetDamage(400.0f);
    EXPECT_EQ(Material("body1"), "smoke-body");
    EXPECT_TRUE(stage.Object("fire").ActiveSelf());
    EXPECT_TRUE(log.Contains("damage step 2 is missing"));
    EXPECT_TRUE(Player().isDead());
    EXPECT_EQ(stage.recorder.Count<PlayerDeadSignal>(), 1u);
}

// Fires a hit at the vehicle from inside the death signal, like an enemy
// whose stop-attack handler still lands its shot.
struct ReentrantHitter {
    // Runs while the outer GetDamage is still publishing the death, so the vehicle has to count as
    // dead before it fires the signal. Otherwise this hit would bring a second death.
    void OnDead(PlayerDeadSignal) { player->GetDamage(50.0f); }
    PlayerController* player = nullptr;
};

TEST_F(Vehicle, OneResultPerLevelAndOneDeathWhateverTheHitsDo) {
    Load(0.0f);
    StartLevel();
    ReentrantHitter hitter{&Player()};
    stage.bus.Subscribe<PlayerDeadSignal>(hitter, &ReentrantHitter::OnDead);
    stage.recorder.Listen<PlayerDeadSignal>().Listen<GameplayResultSignal>().Listen<HealthCounterSignal>();

    Player().GetDamage(300.0f);
    EXPECT_EQ(stage.recorder.Count<PlayerDeadSignal>(), 1u);
    // One health signal for two hits: the 50 from inside the death signal was dropped without
    // being published.
    EXPECT_EQ(stage.recorder.Count<HealthCounterSignal>(), 1u);
    // The level is won before the loss is due: no second result.
    ASSERT_TRUE(stage.latch.TryShut());
    // The test has shut the latch itself, as the winning side would. The loss falls due 1000 ms
    // after the death, within the 1.5 s below, and has to give way to the result already there.
    stage.bus.Fire(GameplayResultSignal{true});
    stage.test.RunFor(1.5);
    EXPECT_EQ(stage.recorder.Count<GameplayResultSignal>(), 1u);
    EXPECT_TRUE(stage.recorder.Last<GameplayResultSignal>().isCompleted);
    // The hitter is a local and the stage belongs to the fixture, so the subscription has to end
    // before the hitter does.
    stage.bus.Unsubscribe<PlayerDeadSignal>(hitter, &ReentrantHitter::OnDead);

    // Once the rocket screen stands for the result, hits change nothing.
    Stage other;
    other.Load(VehicleScene(0.0f));
    other.test.Frames(1);
    other.recorder.Listen<HealthCounterSignal>();
    ASSERT_TRUE(other.latch.TryShut());
    // The vehicle is alive and at full health here, so only the result already taken can keep the
    // hit from publishing its health.
    other.bus.Fire(GetRocketScreenSignal{});
    other.Get<PlayerController>("vehicle").GetDamage(10.0f);
    EXPECT_EQ(other.recorder.Count<HealthCounterSignal>(), 0u);
}

TEST_F(Vehicle, PublishesRouteProgressEveryFrameAndShakesOnFirstEnterHidesTheFigure) {
    Load(0.0f);
    stage.recorder.Listen<PathCounterSignal>();
    // One signal is due for each frame, even though the progress stays the same. 0.25 is exact in
    // both double and float, so the published value can be compared exactly.
    Follower().SetProgress(0.25);
    stage.test.Frames(3);
    EXPECT_EQ(stage.recorder.Count<PathCounterSignal>(), 3u);
    EXPECT_EQ(stage.recorder.Last<PathCounterSignal>().pathCount, 0.25f);
    stage.bus.Fire(FirstEnterSignal{});
    EXPECT_FALSE(stage.Object("figure").ActiveSelf());
}

}  // namespace
}  // namespace vehicle_testing
