/*
 * Runs soldiers built by EnemyStage through their brain, walk, death look and content checks, and
 * compares the outcome with fixed numbers. A test builds a stage, makes its soldiers, drives them
 * through Decide, StartMove or plain frames, and then reads the animator flags, the attributes,
 * the captured log or the recorded signals. Order matters inside a test: stored stats, the group
 * and the upgrade signal have to be in place before MakeSoldier, because set-up runs when the
 * soldier is spawned there. The clock scale and the render assets are global, so the tests that
 * touch them undo what they set.
 */
#include "EnemyStage.h"

#include "enemies/AnimationEventsHandler.h"
#include "enemies/EnemyBrainError.h"
#include "support/LogCapture.h"
#include "support/SignalRecorder.h"

#include "platform/content/ContentChecks.h"
#include "platform/core/Time.h"
#include "platform/math/QuaternionMath.h"
#include "platform/math/Vector.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace enemy_testing;

// The cast is unchecked: call this only for a soldier whose brain is set and is an EnemyBrain,
// which is what MakeSoldier installs.
EnemyBrain& BrainOf(const SoldierParts& parts) {
    return *static_cast<EnemyBrain*>(parts.soldier->Brain());
}

// The direction keeps the difference in height, so the soldier has to pitch as well as turn to
// bring this to zero. In the stopped clock test the player stands at y 4, and a turn about the
// upright axis alone would leave an error.
float FacingError(const SoldierParts& parts, const platform::Vector3& target) {
    const platform::Transform& body = parts.soldier->GetTransform();
    return platform::Angle(body.Rotation(), platform::LookRotation(target - body.Position()));
}

TEST(EnemyBrain, AnyValueOfAKindFindsItsOperationAndAMissingKindIsAnError) {
    EnemyStage stage;
    SoldierParts parts = stage.MakeSoldier();
    EnemyBrain& brain = BrainOf(parts);

    // Two separately made values of one kind select the same step.
    brain.Decide(Data::AttackData{});
    EXPECT_TRUE(parts.animator->GetBool("IsShooting"));
    brain.Decide(Data::IdleData{});
    EXPECT_FALSE(parts.animator->GetBool("IsShooting"));

    brain.Decide(nullptr);  // nothing at all

    // This brain has neither operations nor attributes. Initialize accepts that; the error comes
    // only when a step or an attribute is asked for.
    EnemyBrain bare;
    bare.Initialize();
    EXPECT_THROW(bare.Decide(Data::MotionData{}), EnemyBrainError);
    EXPECT_THROW(bare.GetAttribute<HealthAttribute>(), EnemyBrainError);
}

TEST(EnemyBrain, SetUpJoinsTheGroupAndSeedsTheStoredStatsOfTheType) {
    EnemyStage stage;
    EnemyCounter& group = stage.MakeGroup();
    SoldierOptions options;
    options.group = &group;
    SoldierParts parts = stage.MakeSoldier(options);

    ASSERT_EQ(group.bodies.size(), 1u);
    EXPECT_EQ(group.bodies[0].get(), parts.soldier);
    EXPECT_FLOAT_EQ(parts.Health().health(), 100.0f);
    // The keys end in the attribute's type name, Soldier, and not in the name of the object. The
    // default of 0 makes a key that was not stored fail the check.
    EXPECT_FLOAT_EQ(stage.Save().GetParameter("HealthStatSoldier", 0.0f), 100.0f);
    EXPECT_FLOAT_EQ(stage.Save().GetParameter("DamageDealtStatSoldier", 0.0f), 10.0f);

    // A second Initialize leaves the cache as it is.
    BrainOf(parts).Initialize();
    EXPECT_FLOAT_EQ(BrainOf(parts).GetAttribute<HealthAttribute>().health(), 100.0f);
}

TEST(EnemyBrain, WithGrowthOnTheStatsGrowByStartTimesMultiplier) {
    EnemyStage stage;
    // The start values are stored first, the upgrade signal follows, and the soldier is made last,
    // because its stats are settled while it is set up.
    stage.Save().SaveForceParameter("HealthStatSoldier", 100.0f);
    stage.Save().SaveForceParameter("DamageDealtStatSoldier", 10.0f);
    stage.Progression();
    stage.bus.Fire(EnemyUpgradeSignal{true});

    SoldierParts parts = stage.MakeSoldier();

    // The options still say 100 and 10. Health gains 133 and damage gains 15, so the two stats
    // grow at different rates from their own starts.
    EXPECT_FLOAT_EQ(parts.Health().health(), 233.0f);
    EXPECT_FLOAT_EQ(BrainOf(parts).GetAttribute<DamageDealtAttribute>().damageDealt(), 25.0f);
}

TEST(EnemyBrain, ADuplicateAttributeKeepsTheFirstLogsAndStillFinishesSetUp) {
    EnemyStage stage;
    EnemyCounter& group = stage.MakeGroup();
    testing_support::LogCapture log;
    {
        platform::GameObject& root = stage.world.scene.CreateObject("Doubled");
        auto& body = root.AddComponent<EnemyBody>();
        auto brain = std::make_unique<EnemyBrain>();
        brain->Attributes().Add(std::make_unique<HealthAttribute>(80.0f, "Doubled"));
        brain->Attributes().Add(std::make_unique<HealthAttribute>(500.0f, "Doubled"));
        brain->Attributes().Add(std::make_unique<DamageDealtAttribute>(5.0f, "Doubled"));
        body.SetBrain(std::move(brain));
        body.enemyCounter = group;
        stage.InjectAndSpawn(root);
        EXPECT_EQ(group.bodies.size(), 1u);
        // The first value, 80, stays; the 500 added after it is dropped with a logged error and no
        // exception.
        EXPECT_FLOAT_EQ(
            static_cast<EnemyBrain*>(body.Brain())->GetAttribute<HealthAttribute>().health(),
            80.0f);
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("HealthAttribute"), std::string::npos);
}

// Damage goes straight to the attribute here, past the body: three hits of 40 take 100 to -20,
// with no clamp at zero.
TEST(EnemyBrain, HealthHasNoFloorAndHitsBeforeTheFirstAttackDealNothing) {
    EnemyStage stage;
    SoldierParts parts = stage.MakeSoldier();
    for (int hit = 0; hit < 3; ++hit) {
        parts.Health().GetDamage(40.0f);
    }
    EXPECT_FLOAT_EQ(parts.Health().health(), -20.0f);

    testing_support::SignalRecorder recorder(stage.bus);
    recorder.Listen<HealthCounterSignal>().Listen<BloodScreenSignal>();
    // No attack has been decided yet, so this shot carries 0 damage and the vehicle stays at 300.
    // After AttackData the shot carries 10 and leaves 290. Both send the blood screen signal, so
    // that signal is no proof of harm done.
    parts.soldier->Shooting();
    BrainOf(parts).Decide(Data::AttackData{});
    parts.soldier->Shooting();
    ASSERT_EQ(recorder.Count<HealthCounterSignal>(), 2u);
    EXPECT_FLOAT_EQ(recorder.All<HealthCounterSignal>()[0].healthCount, 300.0f);
    EXPECT_FLOAT_EQ(recorder.All<HealthCounterSignal>()[1].healthCount, 290.0f);
    EXPECT_EQ(recorder.Count<BloodScreenSignal>(), 2u);
}

// Speed 2 over a 0.02 frame gives steps of 0.04. From z 1 the soldier needs 13 steps to come
// within 0.5 of the point: after 12 it is 0.52 away, after 13 it is 0.48.
TEST(MotionOperation, TheWalkMovesBySpeedPerStepNeverPastThePointThenFacesThePlayerAndAttacks) {
    EnemyStage stage;
    stage.player->GetTransform().SetPosition({5.0f, 0.0f, -10.0f});
    SoldierOptions options;
    options.position = {0.0f, 0.0f, 1.0f};
    options.runPoint = {0.0f, 0.0f, 0.0f};
    SoldierParts parts = stage.MakeSoldier(options);
    // One frame of 0.02 sets the delta that the first step inside StartMove will use; without it
    // that step could have another length.
    stage.world.Frames(1, 0.02f);

    parts.soldier->StartMove();
    // The first move happens inside the call, with the frame's own delta.
    const platform::Vector3 start{0.0f, 0.0f, 1.0f};
    EXPECT_NEAR(platform::Distance(parts.soldier->GetTransform().Position(), start), 0.04f, 1e-4f);
    EXPECT_TRUE(parts.animator->GetBool("IsMoving"));
    EXPECT_FALSE(parts.animator->GetBool("IsShooting"));

    ASSERT_TRUE(
        stage.world.RunUntil([&] { return parts.animator->GetBool("IsShooting"); }, 100, 0.02f));
    const float left =
        platform::Distance(parts.soldier->GetTransform().Position(), parts.runPoint->Position());
    EXPECT_LE(left, 0.5f);
    // The lower bound shows that the walk stops at the first step inside 0.5 and does not carry on
    // to the point.
    EXPECT_GT(left, 0.5f - 0.04f - 1e-4f);
    EXPECT_LE(FacingError(parts, stage.player->GetTransform().Position()), 3.0f);
    EXPECT_TRUE(parts.soldier->IsTracking());
    EXPECT_FLOAT_EQ(parts.soldier->DamageDealt(), 10.0f);
}

// Each case runs on its own stage with the run point at the origin. The 120 frames allow 4.8 units
// of walking, while 1.5 are needed from z 2 to the arrival distance of 0.5, so a soldier short of
// it has not merely run out of time.
TEST(MotionOperation, ArrivalCases) {
    struct Case {
        const char* name;
        platform::Vector3 position;
        bool tracking;
        bool killMidWalk;
        bool attacks;
        bool everMoves;
    };
    const Case cases[] = {
        {"already at the run point: attacks at once", {0.0f, 0.0f, 0.3f}, true, false, true, false},
        {"not tracking: walks and stays", {0.0f, 0.0f, 2.0f}, false, false, false, true},
        {"killed on the way: the walk ends", {0.0f, 0.0f, 2.0f}, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyStage stage;
        SoldierOptions options;
        options.position = c.position;
        options.runPoint = {0.0f, 0.0f, 0.0f};
        options.tracking = c.tracking;
        SoldierParts parts = stage.MakeSoldier(options);
        stage.world.Frames(1, 0.02f);

        parts.soldier->StartMove();
        if (c.killMidWalk) {
            stage.world.Frames(5, 0.02f);
            // Setting the flag alone skips the rest of dying, so the walk has to notice it by
            // itself. By now at most 0.24 units are covered, and the point is still far off.
            parts.soldier->dead = true;
        }
        const platform::Vector3 before = parts.soldier->GetTransform().Position();
        stage.world.Frames(120, 0.02f);

        EXPECT_EQ(parts.animator->GetBool("IsShooting"), c.attacks);
        // The killed soldier was built with tracking on, yet IsTracking has to answer false for
        // it.
        EXPECT_EQ(parts.soldier->IsTracking(), c.attacks);
        if (c.killMidWalk) {
            EXPECT_EQ(parts.soldier->GetTransform().Position(), before);
        } else if (!c.attacks) {
            EXPECT_LE(platform::Distance(parts.soldier->GetTransform().Position(),
                                         parts.runPoint->Position()),
                      0.5f);
        }
        if (!c.everMoves) {
            EXPECT_FALSE(parts.animator->GetBool("IsMoving"));
        }
    }
}

TEST(MotionOperation, AStoppedClockSnapsTheArrivalTurnInsteadOfHanging) {
    EnemyStage stage;
    stage.player->GetTransform().SetPosition({-30.0f, 4.0f, 0.0f});
    SoldierOptions options;
    options.position = {0.0f, 0.0f, 0.2f};
    options.runPoint = {0.0f, 0.0f, 0.0f};
    SoldierParts parts = stage.MakeSoldier(options);
    // The scale is set before the frame, so that the frame's delta is zero. A turn that advances
    // by speed times delta would make no progress then, and one that waits for the angle would not
    // finish.
    platform::Time::SetTimeScale(0.0f);
    stage.world.Frames(1);

    parts.soldier->StartMove();

    // The scale is global and is put back before the checks, so later tests run on a moving clock.
    // No frame runs in between: the attack and the turn must be complete when StartMove returns.
    platform::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(parts.animator->GetBool("IsShooting"));
    EXPECT_LE(FacingError(parts, stage.player->GetTransform().Position()), 1e-3f);
}

// The first soldier loses its run point, the second its own body, both while walking. The 600
// frames are 12 seconds, and the walk of 9.5 units at speed 2 would take 4.75, so an attack that
// was coming would have come.
TEST(MotionOperation, AWalkEndsQuietlyWhenItsRunPointOrBodyIsGone) {
    EnemyStage stage;
    SoldierParts parts = stage.MakeSoldier();
    SoldierOptions second;
    second.name = "Other";
    SoldierParts other = stage.MakeSoldier(second);
    stage.world.Frames(1, 0.02f);
    parts.soldier->StartMove();
    other.soldier->StartMove();
    platform::GameObject::Destroy(parts.runPoint->GetGameObject());
    platform::GameObject::Destroy(other.soldier->GetGameObject());

    stage.world.Frames(600, 0.02f);

    EXPECT_FALSE(parts.animator->GetBool("IsShooting"));
}

TEST(EnemyBody, EndLevelWinsOnceThroughTheLevelsLatchAndUnknownAnimationEventKeysDoNothing) {
    EnemyStage stage;
    SoldierParts parts = stage.MakeSoldier();
    testing_support::SignalRecorder recorder(stage.bus);
    recorder.Listen<GameplayResultSignal>();

    parts.soldier->EndLevel();
    ASSERT_EQ(recorder.Count<GameplayResultSignal>(), 1u);
    EXPECT_TRUE(recorder.Last<GameplayResultSignal>().isCompleted);
    EXPECT_TRUE(stage.Latch().IsShut());

    // The level has its result: a second event, from this enemy or another, sends nothing.
    parts.soldier->EndLevel();
    EXPECT_EQ(recorder.Count<GameplayResultSignal>(), 1u);

    // Nor does one while the next level loads.
    stage.bus.Fire(LoadingLevelSignal{false});
    // The signal with false leaves the latch shut. The one with true, which the stage fires when
    // it is built, is what lets a single result through.
    parts.soldier->EndLevel();
    EXPECT_EQ(recorder.Count<GameplayResultSignal>(), 1u);

    auto& handler = stage.world.Spawn("Events").AddComponent<AnimationEventsHandler>();
    handler.InvokeEvent("nothing here");
}

// Two cars drawn with one shared paint, and a soldier's skinned body: the
// first car and the soldier die.
struct DeadLookStage {
    DeadLookStage() {
        platform::RenderAssets::AddMaterial("paint", paintLook);
        platform::RenderAssets::AddMaterial("burnt", burntLook);
        paint = platform::RenderAssets::GetMaterial("paint");
        wreck = &Renderer<platform::MeshRenderer>("Wreck", {paint, metal});
        other = &Renderer<platform::MeshRenderer>("Other car", {paint, metal});
        body = &Renderer<platform::SkinnedMeshRenderer>("Soldier body", {paint});
        death._meshRenderer.emplace_back(*wreck);
        death._skinnedMeshRenderer.emplace_back(*body);
        death._deadMaterial = {"burnt"};
    }
    // The render assets are global; without this, the materials would still be there for the next
    // test.
    ~DeadLookStage() { platform::RenderAssets::Clear(); }
    DeadLookStage(const DeadLookStage&) = delete;
    DeadLookStage& operator=(const DeadLookStage&) = delete;

    template <class T>
    T& Renderer(const char* name, std::vector<std::shared_ptr<platform::Material>> materials) {
        T& renderer = stage.world.Spawn(name).AddComponent<T>();
        renderer.materials = std::move(materials);
        return renderer;
    }
    // The brain is empty and the operation has neither animator, ragdoll nor sound, so Execute has
    // to manage with the renderer lists alone.
    void Die() { death.Execute(Data::DeadData{}, brain); }

    const platform::Material paintLook{{0.4f, 0.45f, 0.3f, 1.0f}};
    const platform::Material burntLook{{0.1f, 0.1f, 0.1f, 1.0f}};
    EnemyStage stage;
    std::shared_ptr<platform::Material> paint;
    std::shared_ptr<platform::Material> metal = std::make_shared<platform::Material>();
    platform::MeshRenderer* wreck = nullptr;
    platform::MeshRenderer* other = nullptr;
    platform::SkinnedMeshRenderer* body = nullptr;
    EnemyBrain brain;
    Operations::DeadOperation death;
};

TEST(DeadOperation, TheListedRenderersTakeTheDeadMaterialAndTheirSharersKeepThePaint) {
    DeadLookStage look;
    testing_support::LogCapture log;
    look.Die();

    const auto burnt = platform::RenderAssets::GetMaterial("burnt");
    EXPECT_EQ(look.wreck->materials.SharedMaterial(0), burnt);
    EXPECT_EQ(look.wreck->materials.SharedMaterial(1), look.metal);  // only the renderer's own material
    EXPECT_EQ(look.body->materials.SharedMaterial(0), burnt);
    // Pointer and content are both checked: the other car still holds the paint, and the paint
    // still has its own color.
    EXPECT_EQ(look.other->materials.SharedMaterial(0), look.paint);
    EXPECT_EQ(*look.paint, look.paintLook);
    EXPECT_EQ(*burnt, look.burntLook);  // put in shared, not copied and changed
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DeadOperation, AMissingDeadMaterialOrRendererIsSkippedWithOneLogLine) {
    DeadLookStage look;
    look.death._deadMaterial = {};
    {
        testing_support::LogCapture log;
        look.Die();
        EXPECT_EQ(look.wreck->materials.SharedMaterial(0), look.paint);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("the dead look is missing"));
    }

    look.death._deadMaterial = {"burnt"};
    platform::GameObject::Destroy(look.body->GetGameObject());
    // The frame lets the destruction take effect, so that the operation meets a dead handle in its
    // list.
    look.stage.world.Frames(1);
    testing_support::LogCapture log;
    look.Die();
    EXPECT_EQ(look.wreck->materials.SharedMaterial(0), platform::RenderAssets::GetMaterial("burnt"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace

namespace {

using namespace enemy_testing;

std::vector<std::string> Problems(const platform::ContentChecks& checks) {
    std::vector<std::string> problems;
    for (const platform::ContentIssue& issue : checks.Issues()) {
        problems.push_back(issue.pointer + ": " + issue.message);
    }
    return problems;
}

TEST(EnemyContent, AWholeSoldierPassesAndMissingPartsAreNamedWhereTheyAre) {
    EnemyStage stage;
    SoldierParts whole = stage.MakeSoldier();
    platform::ContentChecks good("scenes/fight.json");
    good.CheckObject("Soldier/CommonSoldier", typeid(CommonSoldier), whole.soldier);
    EXPECT_TRUE(good.Issues().empty()) << ::testing::PrintToString(Problems(good));

    // The broken soldier is never spawned. The check works on the parts as they were put together,
    // and set-up would log the duplicate attribute itself.
    platform::GameObject& root = stage.world.scene.CreateObject("Broken");
    auto& soldier = root.AddComponent<CommonSoldier>();
    auto brain = std::make_unique<EnemyBrain>();
    brain->Attributes().Add(std::make_unique<HealthAttribute>(100.0f, "Soldier"));
    brain->Attributes().Add(std::make_unique<HealthAttribute>(100.0f, "Soldier"));
    brain->SetOperation(Kind<Data::MotionData>(), std::make_unique<Operations::MotionOperation>());
    soldier.SetBrain(std::move(brain));
    platform::ContentChecks bad("scenes/fight.json");
    bad.CheckObject("Broken/CommonSoldier", typeid(CommonSoldier), &soldier);

    const std::string kind(
        platform::TypeName<Data::MotionData>());  // the stage keys steps by type name
    // The whole list is compared, order included. The soldier has no marker and no animator
    // either; neither is reported, so content may leave them out.
    EXPECT_EQ(Problems(bad),
              (std::vector<std::string>{
                  "Broken/CommonSoldier._brain._attributesContainer._attributes[1]: a second "
                  "HealthAttribute; an "
                  "enemy holds one attribute of each class",
                  "Broken/CommonSoldier._brain._dataOperations." + kind + "._runPoint: is required",
                  "Broken/CommonSoldier._brain._dataOperations." + kind + "._body: is required",
                  "Broken/CommonSoldier._brain._dataOperations." + kind + "._animator: is required",
                  "Broken/CommonSoldier._brain._attributesContainer: has no DamageDealtAttribute",
                  "Broken/CommonSoldier._brain._dataOperations: has no operation for AttackData",
                  "Broken/CommonSoldier._brain._dataOperations: has no operation for DeadData",
                  "Broken/CommonSoldier._brain._dataOperations: has no operation for GetDamageData",
                  "Broken/CommonSoldier._brain._dataOperations: has no operation for IdleData",
                  "Broken/CommonSoldier._brain._attributesContainer: has no MotionSpeedAttribute",
                  "Broken/CommonSoldier._shootingController: is required",
                  "Broken/CommonSoldier._weapon: is required",
              }));
}

TEST(EnemyContent, RenderersToDressAtDeathNeedTheDeadMaterial) {
    EnemyStage stage;
    auto& renderer = stage.world.Spawn("Look").AddComponent<platform::MeshRenderer>();
    Operations::DeadOperation death;
    // No ragdoll and no dead material are set, and this still passes: the material is needed only
    // once a renderer is listed.
    death._body = stage.world.Spawn("Body").AddComponent<platform::Animator>();
    death._dead = stage.world.Spawn("Sound").AddComponent<Implementations::Audio::AudioPlayer>();
    platform::ContentChecks bare("templates/car.json");
    bare.CheckObject("Car", typeid(Operations::DeadOperation), &death);
    EXPECT_TRUE(bare.Issues().empty()) << ::testing::PrintToString(Problems(bare));

    death._meshRenderer.emplace_back(renderer);
    death._skinnedMeshRenderer.emplace_back();
    platform::ContentChecks dressed("templates/car.json");
    dressed.CheckObject("Car", typeid(Operations::DeadOperation), &death);
    EXPECT_EQ(Problems(dressed),
              (std::vector<std::string>{
                  "Car._skinnedMeshRenderer[0]: is required",
                  "Car._deadMaterial: is required: the listed renderers take it at death",
              }));
}

}  // namespace
