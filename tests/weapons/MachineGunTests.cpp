/*
 * Drives the machine gun through bus signals and simulated time, and reads its behaviour back from
 * the signals, casts and effect requests it causes. The gun fires while it is aimed and allowed to
 * shoot, and holds while rocket mode, overheating or a dead vehicle blocks it. A shot shows up as
 * an AimAnimationSignal with isEnable true, and the end of a burst as one with false, so the tests
 * count shots from the recorder. Ray and sphere casts are answered from a table keyed by layer
 * mask, which lets a test choose what is hit.
 */
#include "weapons/WeaponStage.h"

#include "player/PlayerController.h"
#include "weapons/MachineGun.h"
#include "enemies/Armor.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace weapon_testing {
namespace {

// Hands and launcher start inactive so that arming can be seen. "bare" carries the EnemyCar tag
// but no body, for the case of a tag without its component. The bone lies 10 units ahead of the
// helper, which gives the blood test its force.
constexpr const char* GunScene = R"(
    {"id": "camera", "name": "camera", "tag": "MainCamera"},
    {"id": "vehicle", "name": "vehicle", "components": [{"type": "PlayerController", "health": 300}]},
    {"id": "gun", "name": "gun", "components": [
        {"type": "Animator", "id": "animator", "_controller": {
            "parameters": [{"name": "Shooting", "type": "Trigger"}, {"name": "Rocket Active", "type": "Trigger"},
                           {"name": "Idle", "type": "Bool"}],
            "states": [{"name": "Ready"}], "defaultState": "Ready"}},
        {"type": "DestructionGun", "id": "kit"},
        {"type": "ParticleSystem", "id": "shells", "playOnAwake": false},
        {"type": "MachineGun", "_animator": {"ref": "animator"}, "_shootPosition": {"ref": "muzzle"},
         "_spawnParticles": {"_assetReference": "flash"}, "_spawnTrailParticles": {"_assetReference": "tracer"},
         "_machineGunHealper": {"ref": "helper"}, "_destructionGun": {"ref": "kit"},
         "_hands": {"ref": "hands"}, "_rocketLauncher": {"ref": "launcher"},
         "_spawnTrailTransform": {"ref": "muzzle"}, "_playerController": {"ref": "vehicle"},
         "_shellRepeating": {"ref": "shells"}}],
     "children": [{"id": "muzzle", "name": "muzzle", "position": [0, 0, 1]},
                  {"id": "hands", "name": "hands", "active": false},
                  {"id": "launcher", "name": "launcher", "active": false}]},
    {"id": "helper", "name": "helper", "components": [{"type": "MachineGunHealper",
        "_spawnDustParticles": {"_assetReference": "dust"}, "_spawnSparksParticles": {"_assetReference": "sparks"},
        "_rockHitAudio": {"_assetReference": "rock"}, "_spawnBloodParticles": {"_assetReference": "blood"}}]},
    {"id": "soldier", "name": "soldier", "components": [{"type": "TestEnemyBody"}], "children": [
        {"id": "bone", "name": "bone", "tag": "Enemy", "position": [0, 0, 10],
         "components": [{"type": "EnemyBone", "_forceDirection": 1, "body": {"ref": "soldier"}}]}]},
    {"id": "armor", "name": "armor", "tag": "Armor", "components": [{"type": "Armor", "_armor": 100}]},
    {"id": "car", "name": "car", "tag": "EnemyCar", "components": [{"type": "TestEnemyBody"}]},
    {"id": "bare", "name": "bare", "tag": "EnemyCar"},
    {"id": "wall", "name": "wall"},
    {"id": "behind", "name": "behind", "tag": "Helicopter", "components": [{"type": "TestEnemyBody"}]})";

// The gun's scene with its effects served; the stage of every gun test.
struct GunBench {
    // The handlers capture this, so a bench must stay where it was built. The effect name is
    // captured by value, since the loop variable changes with each pass; it points to a string
    // literal and stays valid.
    GunBench() {
        for (const char* effect : {"dust", "sparks", "rock", "blood", "flash", "tracer"}) {
            stage.service.Serve(effect, [this, effect] { return stage.MakeEffect(effect); });
        }
    }
    // Listening starts after the first frame, so Shots() does not count anything published while
    // the scene starts.
    void Load() {
        stage.Load(GunScene);
        stage.test.Frames(1);
        stage.recorder.Listen<AimAnimationSignal>();
    }
    MachineGun& Weapon() { return stage.Get<MachineGun>("gun"); }
    // Signals with isEnable false mark the end of a burst and are left out of the count.
    std::size_t Shots() {
        std::size_t shots = 0;
        for (const auto& signal : stage.recorder.All<AimAnimationSignal>()) {
            shots += signal.isEnable ? 1 : 0;
        }
        return shots;
    }
    // Sets the two inputs that must be on. The three blocking ones are left alone, so a test that
    // has sent none of them gets its first shot on the next frame.
    void Aim() {
        stage.Aim(true);
        stage.bus.Fire(CanShootSignal{true});
    }
    int Requests(const char* guid) { return stage.service.requests[guid]; }

    WeaponStage stage;
};

// The bench is a plain struct beside the fixture so that one test can also build a fresh bench for
// each row of its table.
class Gun : public ::testing::Test, public GunBench {};

TEST_F(Gun, SeedsDamageAndFireRateAndRereadsThemAtLevelStartBeforeArming) {
    // A stored rate of 0 counts as unset at start-up and is replaced by 150, just as the absent
    // damage becomes 25.
    stage.store.Set("fireRate", "0");
    Load();
    EXPECT_EQ(stage.store.Get("damage", ""), "25");
    EXPECT_EQ(stage.store.Get("fireRate", ""), "150");
    // Saving alone is not what is checked here: the new damage is read back after the level start
    // signal.
    stage.save.SaveForceParameter("damage", 40);
    stage.bus.Fire(LevelStartedSignal{});
    EXPECT_EQ(Weapon().WeaponDamage(), 40);
    // Arming comes between 1.4 s and 1.6 s after the level start, and shows hands and launcher
    // together.
    stage.test.RunFor(1.4);
    EXPECT_FALSE(stage.Object("hands").ActiveSelf());
    stage.test.RunFor(0.2);
    EXPECT_TRUE(stage.Object("hands").ActiveSelf());
    EXPECT_TRUE(stage.Object("launcher").ActiveSelf());
}

TEST_F(Gun, FiresAboutEvery150MsWhileHeldAndEndsTheBurstOneDelayAfterTheLastShot) {
    Load();
    Aim();
    stage.test.Frames(1);
    EXPECT_EQ(Shots(), 1u);  // the first shot comes in the frame the gate opens
    stage.test.RunFor(1.5);
    // One shot at once and then one per 150 ms: 1.5 / 0.15 + 1 = 11, give or take one for frame
    // rounding.
    EXPECT_NEAR(static_cast<double>(Shots()), 1.5 / 0.15 + 1, 1.0);
    const std::size_t shots = Shots();

    // Only the aim is released; the permission to shoot stays on. The burst ends 150 ms after its
    // last shot, so the signal is still true 100 ms after the release and false at 200 ms, with no
    // further shot in between.
    stage.Aim(false);
    stage.test.RunFor(0.1);
    EXPECT_EQ(stage.recorder.Last<AimAnimationSignal>().isEnable, true);
    stage.test.RunFor(0.1);
    EXPECT_FALSE(stage.recorder.Last<AimAnimationSignal>().isEnable);
    EXPECT_EQ(Shots(), shots);
    EXPECT_FALSE(Weapon().IsShooting());
}

TEST_F(Gun, EachGateInputHoldsFire) {
    struct Case {
        const char* name;
        bool pressed, canShoot, rocket, overheat, dead;
    };
    // Each row differs from a firing gun (true, true, false, false, false) in a single field, so a
    // row that fires points to the one input that was ignored.
    const Case cases[] = {
        {"released", false, true, false, false, false},  {"no target", true, false, false, false, false},
        {"rocket mode", true, true, true, false, false}, {"overheated", true, true, false, true, false},
        {"dead vehicle", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        // A new bench per row keeps the signals of one case from reaching the next.
        GunBench fixture;
        fixture.Load();
        fixture.stage.Aim(c.pressed);
        fixture.stage.bus.Fire(CanShootSignal{c.canShoot});
        fixture.stage.bus.Fire(RocketLauncherActivateSignal{c.rocket});
        fixture.stage.bus.Fire(OverheatSignal{c.overheat});
        if (c.dead) {
            // 1000 damage against 300 health leaves no doubt that the vehicle is dead.
            fixture.stage.Get<Implementations::Characters::PlayerController>("vehicle").GetDamage(1000.0f);
        }
        // An open gate fires within one frame, so five frames without a shot show that it is
        // closed.
        fixture.stage.test.Frames(5);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fixture.Shots(), 0u);
    }
}

TEST_F(Gun, CastsRouteHitsByTagAndEveryShotPlaysItsEffects) {
    Load();
    auto& casts = stage.casts;
    // Fires exactly one shot: the gate is open for one frame, and the 200 ms afterwards outlast
    // the 150 ms delay, so the burst is over before the next call. The call list is cleared first,
    // so it describes this shot alone.
    const auto shoot = [&] {
        casts.calls.clear();
        stage.Aim(true);
        stage.bus.Fire(CanShootSignal{true});
        stage.test.Frames(1);
        stage.Aim(false);
        stage.test.RunFor(0.2);
    };

    // A hit on armor ends the search: one cast is made, the target behind stays whole, and the
    // armor drops from 100 to 75.
    casts.hits[ICastQueries::DefaultCastLayers] = stage.HitOn("armor");
    casts.hits[MachineGun::SecondCastMask] = stage.HitOn("behind");
    shoot();
    EXPECT_EQ(stage.Get<Implementations::EnemyControllers::Armor>("armor").Points(), 75);
    ASSERT_EQ(casts.calls.size(), 1u);
    EXPECT_TRUE(casts.calls[0].sphere);
    EXPECT_EQ(casts.calls[0].radius, 0.2f);
    EXPECT_EQ(Requests("sparks"), 1);

    // A wall without a tag gives dust and a rock sound, and a second cast with another mask then
    // looks for something behind it. The single 25 in that body's list also proves that the armor
    // shot did not reach it.
    casts.hits[ICastQueries::DefaultCastLayers] = stage.HitOn("wall");
    shoot();
    ASSERT_EQ(casts.calls.size(), 2u);
    EXPECT_EQ(casts.calls[1].mask, 8);
    EXPECT_EQ(Requests("dust"), 1);
    EXPECT_EQ(Requests("rock"), 1);
    EXPECT_EQ(stage.Get<TestEnemyBody>("behind").damages, std::vector<int>{25});

    // A shot that hits nothing still counts and still plays tracer and flash, three of each after
    // three shots.
    casts.hits.clear();
    const std::size_t shots = Shots();
    shoot();
    EXPECT_EQ(Shots(), shots + 1);
    EXPECT_EQ(Requests("tracer"), 3);
    EXPECT_EQ(Requests("flash"), 3);
    EXPECT_TRUE(stage.Get<platform::ParticleSystem>("gun").IsPlaying());

    // The table was emptied above, so the bone is the only possible hit. Force is distance times
    // push: 10 * 2.5 = 25.
    casts.hits[ICastQueries::DefaultCastLayers] = stage.HitOn("bone");
    shoot();
    EXPECT_EQ(stage.Get<TestEnemyBody>("soldier").damages, std::vector<int>{25});
    EXPECT_EQ(stage.Get<TestEnemyBody>("soldier").lastForce.z, 25.0f);  // 10 ahead of the resolver, push 2.5
    EXPECT_EQ(Requests("blood"), 1);
}

TEST_F(Gun, ATaggedColliderWithoutItsComponentLogsOnceAndTakesDust) {
    Load();
    testing_support::LogCapture log;
    stage.casts.hits[ICastQueries::DefaultCastLayers] = stage.HitOn("bare");
    Aim();
    // At 150 ms per shot, half a second holds at least three shots, enough to tell one log line in
    // total from one per shot.
    stage.test.RunFor(0.5);
    EXPECT_GE(Shots(), 3u);
    EXPECT_EQ(Requests("dust"), static_cast<int>(Shots()));
    int lines = 0;
    for (const auto& line : log.Lines()) {
        lines += line.text.find("has no such component") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(Gun, AStoredFireRateOfZeroStillWaitsAFramePerShot) {
    Load();
    // The zero is stored after Load, because the start-up replaces a stored 0 with 150. The level
    // start reads it as it stands.
    stage.store.Set("fireRate", "0");
    stage.bus.Fire(LevelStartedSignal{});
    EXPECT_EQ(Weapon().ShootingDelay(), 0);
    Aim();
    // With no delay the wait of one frame is what separates the shots: 10 frames give 10 shots.
    stage.test.Frames(10);
    EXPECT_EQ(Shots(), 10u);
}

TEST_F(Gun, IsFree500MsAfterRocketModeGoesOffAndALaterSwitchOnHolds) {
    Load();
    Aim();
    stage.bus.Fire(RocketLauncherActivateSignal{true});
    stage.test.Frames(2);
    EXPECT_EQ(Shots(), 0u);
    stage.bus.Fire(RocketLauncherActivateSignal{false});
    // Brackets the release: still held 450 ms after the switch-off, firing by 550 ms.
    stage.test.RunFor(0.45);
    EXPECT_EQ(Shots(), 0u);
    stage.test.RunFor(0.1);
    EXPECT_GE(Shots(), 1u);

    // A switch-off's release does not undo a switch-on that came after it.
    stage.bus.Fire(RocketLauncherActivateSignal{false});
    // The switch-off at 0 ms would free the gun at 500 ms, but rocket mode comes back at 200 ms.
    // The run goes on to 700 ms, past that release, and the recorder is then emptied so that only
    // later shots count.
    stage.test.RunFor(0.2);
    stage.bus.Fire(RocketLauncherActivateSignal{true});
    stage.test.RunFor(0.5);
    stage.recorder.Clear();
    stage.test.RunFor(0.5);
    EXPECT_EQ(Shots(), 0u);
}

}  // namespace
}  // namespace weapon_testing
