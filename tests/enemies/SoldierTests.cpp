/*
 * Checks soldiers, their bones, armour and weapon on a small stage built anew for each case.
 * Damage enters through a bone, the armour, the soldier itself or a contact with wreckage; health
 * and death change at once, while the push on a bone and the praise for a shot kill follow some
 * frames later. That is why tests run a few frames or steps before reading praises or velocities,
 * but read health straight away. Signals are gathered by a shared recorder, and the player's first
 * blood flag and kill count decide which praise is due.
 */
#include "EnemyStage.h"

#include "support/SignalRecorder.h"

#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace enemy_testing;

// Records the three signals a kill can fire, from the moment it is constructed. Tests create it
// after any set-up whose signals should not count, and an empty Order() then means that no shot,
// reward or praise was fired.
struct Recorded {
    explicit Recorded(platform::SignalBus& bus) : recorder(bus) {
        recorder.Listen<AimShotSignal>().Listen<MoneyCounterSignal>().Listen<PraiseIconsSignal>();
    }
    std::vector<Praise> Praises() const {
        std::vector<Praise> praises;
        for (const PraiseIconsSignal& signal : recorder.All<PraiseIconsSignal>()) {
            praises.push_back(signal.State);
        }
        return praises;
    }
    std::vector<ShootResult> Shots() const {
        std::vector<ShootResult> shots;
        for (const AimShotSignal& signal : recorder.All<AimShotSignal>()) {
            shots.push_back(signal.State);
        }
        return shots;
    }
    testing_support::SignalRecorder recorder;
};

// A soldier starts with 100 health: 25 on the torso leaves 75, while 25 on the head is doubled to
// 50 and leaves 50. The same row also tells whether the death effects and the push must appear.
TEST(CommonSoldier, BoneHits) {
    struct Case {
        const char* name;
        bool head;
        int damage;
        float health;
        std::vector<ShootResult> shots;
        bool killed;
    };
    const Case cases[] = {
        {"a body hit", false, 25, 75.0f, {ShootResult::Hit}, false},
        {"a head hit counts double", true, 25, 50.0f, {ShootResult::Hit}, false},
        {"a killing hit", false, 100, 0.0f, {ShootResult::Kill}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyStage stage;
        SoldierParts parts = stage.MakeSoldier();
        Recorded signals(stage.bus);
        EnemyBone& bone = c.head ? *parts.head : *parts.torso;
        platform::Rigidbody& boneBody = c.head ? *parts.headBody : *parts.torsoBody;
        stage.world.Steps(1);

        bone.GetDamage(c.damage, {1.0f, 0.0f, 0.0f}, 2.5f);

        EXPECT_FLOAT_EQ(parts.Health().health(), c.health);
        EXPECT_EQ(signals.Shots(), c.shots);
        EXPECT_EQ(parts.soldier->dead, c.killed);
        if (c.killed) {
            // Read before any step, so the delayed praise is not in the list yet.
            EXPECT_EQ(signals.recorder.Order(),
                      (std::vector<std::string>{"AimShotSignal", "MoneyCounterSignal"}));
            EXPECT_EQ(signals.recorder.Last<MoneyCounterSignal>().changeMoney, 7);
            EXPECT_TRUE(parts.ragdoll->IsDead());
            EXPECT_FALSE(boneBody.IsKinematic());
            EXPECT_TRUE(parts.animator->IsTriggerSet("Dead"));
            EXPECT_FALSE(parts.magazine->IsKinematic());
            EXPECT_EQ(parts.magazine->GetGameObject().Parent(), &parts.soldier->GetGameObject());
        }
        // The killing hit pushes the bone three frames later, a force of
        // 1 x 2.5 x 2 that moves it at the physics step after that.
        stage.world.Steps(3);
        EXPECT_FLOAT_EQ(boneBody.Velocity().x, 0.0f);
        stage.world.Steps(1);
        // The force of 5 acts for one step of 0.02 s on a mass of 1, which gives a speed of 0.1. A
        // hit that does not kill leaves the bone still.
        EXPECT_NEAR(boneBody.Velocity().x, c.killed ? 5.0f * 0.02f : 0.0f, 1e-4f);
    }
}

TEST(CommonSoldier, HitsOnADeadSoldierStillHurtAndPushButCountNothing) {
    EnemyStage stage;
    SoldierParts parts = stage.MakeSoldier();
    parts.torso->GetDamage(100, {1.0f, 0.0f, 0.0f}, 1.0f);
    stage.world.Steps(10);  // past the first kill's praise and push
    Recorded signals(stage.bus);
    // Kept to tell the two pushes apart: each is a force of 1 x 1 x 2 for one 0.02 step, so 0.04
    // after the first and 0.08 after both.
    const float pushed = parts.torsoBody->Velocity().x;

    parts.torso->GetDamage(30, {1.0f, 0.0f, 0.0f}, 1.0f);
    stage.world.Steps(10);

    // Health is not held at zero: 100 - 100 - 30 gives -30.
    EXPECT_FLOAT_EQ(parts.Health().health(), -30.0f);
    EXPECT_TRUE(signals.recorder.Order().empty());
    EXPECT_EQ(stage.player->killCount, 1);
    EXPECT_NEAR(pushed, 0.04f, 1e-4f);
    EXPECT_NEAR(parts.torsoBody->Velocity().x, 0.08f, 1e-4f);
}

TEST(CommonSoldier, ADirectHitKillsWhateverHealthIsLeftAndCountsAsAHeadKill) {
    EnemyStage stage;
    SoldierOptions options;
    // Far more health than the 1000 of damage could use up, so a death here cannot come from
    // subtraction.
    options.health = 1e6f;
    SoldierParts parts = stage.MakeSoldier(options);
    // With first blood already taken, the single kill is free to show its head shot praise.
    stage.player->firstBlood = true;
    Recorded signals(stage.bus);

    parts.soldier->GetDamage(1000, Data::GetDamageData{});
    stage.world.Frames(3);

    EXPECT_TRUE(parts.soldier->dead);
    EXPECT_EQ(signals.Praises(), (std::vector<Praise>{Praise::headShot}));
}

// Praise is chosen a few frames after the kill, from the streak count at that time. Two kills in
// one frame therefore both read 2 and give two double kills. Ten frames apart they read 1 to 5: a
// lone kill earns praise only on the head, then come double and triple, and from the fourth on
// rampage.
TEST(CommonSoldier, KillStreakPraises) {
    struct Case {
        const char* name;
        bool firstBloodBefore;
        int kills;
        int framesApart;
        bool head;
        std::vector<Praise> praises;
    };
    const Case cases[] = {
        {"first blood, even for a head kill", false, 1, 0, true, {Praise::firstBlood}},
        {"one kill of a new streak, not on the head", true, 1, 0, false, {}},
        {"two kills in one frame read the same count",
         true,
         2,
         0,
         false,
         {Praise::doubleKill, Praise::doubleKill}},
        {"kills ten frames apart",
         true,
         5,
         10,
         false,
         {Praise::headShot, Praise::doubleKill, Praise::tripleKill, Praise::rampage,
          Praise::rampage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyStage stage;
        std::vector<SoldierParts> soldiers;
        for (int i = 0; i < c.kills; ++i) {
            SoldierOptions options;
            options.name = "Soldier " + std::to_string(i);
            soldiers.push_back(stage.MakeSoldier(options));
        }
        stage.player->firstBlood = c.firstBloodBefore;
        Recorded signals(stage.bus);
        stage.world.Frames(1);

        for (int i = 0; i < c.kills; ++i) {
            // The first kill of the spaced run is on the head, so its praise shows too.
            const bool head = c.head || (c.framesApart > 0 && i == 0);
            (head ? soldiers[i].head : soldiers[i].torso)->GetDamage(500, {0.0f, 0.0f, 1.0f}, 1.0f);
            // With zero frames between them, all kills of the case fall into the same frame.
            stage.world.Frames(c.framesApart);
        }
        // Lets the praise of the last kill come through before the list is read.
        stage.world.Frames(3);

        EXPECT_EQ(signals.Praises(), c.praises);
    }
}

// Kills fall at 0 and 1 s of game time. At 2.5 s the first kill's reset, due at 2 s, has passed
// without effect; at 3.1 s the second one, due at 3 s, has cleared the count. At a time scale of
// 0.25 the same waits take four times as long in real time, which shows that the timer follows
// game time.
TEST(CommonSoldier, TheStreakEndsTwoSecondsOfGameTimeAfterTheLastKill) {
    for (const float timeScale : {1.0f, 0.25f}) {
        SCOPED_TRACE(timeScale);
        EnemyStage stage;
        SoldierParts first = stage.MakeSoldier();
        SoldierOptions options;
        options.name = "Second";
        SoldierParts second = stage.MakeSoldier(options);
        platform::Time::SetTimeScale(timeScale);
        const double real = 1.0 / timeScale;  // real seconds per game second

        first.torso->GetDamage(500, {}, 1.0f);
        stage.world.RunFor(1.0 * real);
        second.torso->GetDamage(500, {}, 1.0f);
        stage.world.RunFor(1.5 * real);
        EXPECT_EQ(stage.player->killCount, 2);  // the first kill's reset found a newer kill
        stage.world.RunFor(0.6 * real);
        EXPECT_EQ(stage.player->killCount, 0);
        // The time scale is global and would slow the tests that follow. The checks above are
        // EXPECTs, which do not leave the test, so a failed one still gets here.
        platform::Time::SetTimeScale(1.0f);
    }
}

TEST(CommonSoldier, ShootingIsRefusedWhenEitherSideIsDead) {
    EnemyStage stage;
    SoldierParts parts = stage.MakeSoldier();
    // Puts the brain into its attack by hand, so Shooting can be called without walking the
    // soldier out first. The cast is unchecked and relies on the stage giving its soldiers an
    // EnemyBrain.
    static_cast<EnemyBrain*>(parts.soldier->Brain())->Decide(Data::AttackData{});

    parts.soldier->Shooting();
    stage.player->isDead(true);
    parts.soldier->Shooting();
    stage.player->isDead(false);
    parts.soldier->dead = true;
    parts.soldier->Shooting();

    // Exactly one hit is in this number: the shot fired while both sides were alive. The other two
    // calls each have one side dead, never both, so each refusal is tested by itself.
    EXPECT_FLOAT_EQ(stage.player->health(), 290.0f);
}

TEST(CommonSoldier, ThePlayersDeathStopsEverySoldierEvenOneAuthoredWithoutAnIdleStep) {
    EnemyStage stage;
    SoldierParts broken = stage.MakeSoldier();
    SoldierOptions options;
    options.name = "Sound";
    SoldierParts sound = stage.MakeSoldier(options);
    // Without an idle operation this soldier has nothing to switch to when the player dies; that
    // must not keep the signal from reaching the other one.
    static_cast<EnemyBrain*>(broken.soldier->Brain())
        ->SetOperation(Kind<Data::IdleData>(), nullptr);
    broken.soldier->StartMove();
    sound.soldier->StartMove();
    // Were the marker off already, the check after the signal would prove nothing.
    ASSERT_TRUE(sound.marker->ActiveSelf());

    stage.bus.Fire(PlayerDeadSignal{});

    EXPECT_FALSE(sound.marker->ActiveSelf());
    EXPECT_FALSE(sound.shooting->Enabled());
}

// Two hits of 25 use up the 50 points. The plates stay kinematic until the second hit, then come
// loose from the soldier and are thrown upward once; a third hit must do nothing more.
TEST(Armor, BreaksOnceWhenItsPointsRunOutAndSparesTheWearer) {
    EnemyStage stage;
    SoldierOptions options;
    options.armor = 50;
    SoldierParts parts = stage.MakeSoldier(options);
    platform::GameObject& vest = parts.armor->GetGameObject();

    parts.armor->GetDamage(25);
    EXPECT_FALSE(parts.armor->Broken());
    EXPECT_TRUE(parts.plates[0]->IsKinematic());

    parts.armor->GetDamage(25);
    EXPECT_TRUE(parts.armor->Broken());
    stage.world.Steps(1);
    // A force of 100 up for one step of 0.02 on a body of mass 1, less gravity.
    const float rise = 100.0f * 0.02f - 9.81f * 0.02f;
    for (platform::Rigidbody* plate : parts.plates) {
        EXPECT_FALSE(plate->IsKinematic());
        EXPECT_NEAR(plate->Velocity().y, rise, 1e-3f);
        EXPECT_EQ(plate->GetGameObject().Parent(), nullptr);
    }
    EXPECT_FALSE(vest.GetComponent<platform::BoxCollider>()->Enabled());
    EXPECT_TRUE(parts.animator->IsTriggerSet("standartMode"));

    // Cleared so that a second break would be seen setting it again.
    parts.animator->ResetTrigger("standartMode");
    parts.armor->GetDamage(25);
    stage.world.Steps(1);
    EXPECT_EQ(parts.armor->Points(), 0);
    // Only gravity has acted since: 1.804 - 0.196 is about 1.608. A second throw would have added
    // 2.
    EXPECT_NEAR(parts.plates[0]->Velocity().y, rise - 9.81f * 0.02f, 1e-3f);
    EXPECT_FALSE(parts.animator->IsTriggerSet("standartMode"));
    EXPECT_FLOAT_EQ(parts.Health().health(), 100.0f);
    EXPECT_FALSE(parts.soldier->dead);
}

// Each of the last three rows changes one condition of the first: the tag, the bone's own setting
// or the soldier being alive. Crushing needs all three.
TEST(EnemyBone, WreckageCrushesThroughAPropBoneAndNeverCountsAsAHeadShot) {
    struct Case {
        const char* name;
        const char* tag;
        bool damageProps;
        bool deadBefore;
        bool crushed;
    };
    const Case cases[] = {
        {"wreckage on a head bone", "DestroyObject", true, false, true},
        {"another tag", "Untagged", true, false, false},
        {"a bone that ignores props", "DestroyObject", false, false, false},
        {"a dead soldier", "DestroyObject", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyStage stage;
        SoldierParts parts = stage.MakeSoldier();
        parts.head->SetDamageProps(c.damageProps);
        parts.soldier->dead = c.deadBefore;
        // Keeps a first blood praise out of the list, which should hold the obstruction kill
        // alone.
        stage.player->firstBlood = true;
        platform::GameObject& wreck = stage.world.Spawn("Wreck");
        wreck.SetTag(c.tag);
        Recorded signals(stage.bus);

        parts.head->ContactWith(wreck);
        stage.world.Frames(3);

        if (c.crushed) {
            EXPECT_EQ(signals.Praises(), (std::vector<Praise>{Praise::obstructionKill}));
            // The bone gives up its head flag, so the kill earns no head shot praise and the 1000
            // of damage is not doubled: health ends at -900, not at -1900.
            EXPECT_FALSE(parts.head->_head);
            EXPECT_FLOAT_EQ(parts.Health().health(), 100.0f - 1000.0f);
            EXPECT_TRUE(parts.soldier->dead);
        } else {
            EXPECT_TRUE(signals.recorder.Order().empty());
            EXPECT_FLOAT_EQ(parts.Health().health(), 100.0f);
        }
    }
}

TEST(Armor, WreckageOnTheArmourKillsItsWearer) {
    EnemyStage stage;
    SoldierOptions options;
    options.armor = 50;
    SoldierParts parts = stage.MakeSoldier(options);
    platform::GameObject& wreck = stage.world.Spawn("Wreck");
    wreck.SetTag("DestroyObject");
    Recorded signals(stage.bus);

    parts.armor->ContactWith(wreck);
    // The second contact finds the wearer dead and must not add another praise or shot. No frame
    // runs before the check, so the praise was fired within the contact itself.
    parts.armor->ContactWith(wreck);

    EXPECT_TRUE(parts.soldier->dead);
    EXPECT_EQ(signals.Praises(), (std::vector<Praise>{Praise::obstructionKill}));
    EXPECT_EQ(signals.Shots(), (std::vector<ShootResult>{ShootResult::Kill}));
}

TEST(EnemyWeapon, WithoutATracerOnlyTheSoundAndTheMuzzleFlashPlay) {
    for (const bool trail : {true, false}) {
        SCOPED_TRACE(trail);
        testing_support::TestWorld world;
        platform::GameObject& gun = world.Spawn("Gun");
        auto& flash = world.Spawn("Flash", &gun).AddComponent<platform::ParticleSystem>();
        auto& tracer = world.Spawn("Tracer", &gun).AddComponent<platform::ParticleSystem>();
        flash.playOnAwake = false;
        tracer.playOnAwake = false;
        // Both systems are stopped first, so whatever plays afterwards was started by Shot. The
        // flash must play in both cases, the tracer only with the trail switched on.
        flash.Stop();
        tracer.Stop();
        auto& weapon = gun.AddComponent<Implementations::Weapon::EnemyWeapon>();
        weapon._spawnGunshotParticles = flash;
        weapon._spawnTrailParticles = tracer;
        weapon._trail = trail;

        weapon.Shot();

        EXPECT_TRUE(flash.IsPlaying());
        EXPECT_EQ(tracer.IsPlaying(), trail);
    }
}

// The same crush as by a direct ContactWith, but here the contact has to come from the physics
// engine: a tagged crate is dropped from 1.5 above the head.
TEST(EnemyBone, WreckageFallingOnTheHeadCrushesTheSoldierInThePhysicsWorld) {
    EnemyStage stage;
    SoldierParts parts = stage.MakeSoldier();
    stage.player->firstBlood = true;
    Recorded signals(stage.bus);
    platform::Rigidbody& wreck = stage.world.Crate(
        "Wreck", parts.head->GetTransform().Position() + platform::Vector3(0, 1.5f, 0));
    wreck.GetGameObject().SetTag("DestroyObject");

    // Falling 1.5 takes little more than half a second; the limit stops the wait if no contact is
    // ever reported.
    ASSERT_TRUE(stage.world.RunUntil([&] { return parts.soldier->dead; }, 120,
                                     testing_support::PhysicsTestWorld::Step));
    stage.world.Steps(3);

    EXPECT_EQ(signals.Praises(), (std::vector<Praise>{Praise::obstructionKill}));
    // 100 - 1000, counted once: neither doubled for the head nor repeated while the crate keeps
    // touching the body.
    EXPECT_FLOAT_EQ(parts.Health().health(), -900.0f);
}

}  // namespace
