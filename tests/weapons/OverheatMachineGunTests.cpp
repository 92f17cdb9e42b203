/*
 * Feeds shot signals to the heat model and follows its heat, lock, barrel glow and smoke. Each
 * shot adds 2 to the heat; at the limit the model locks, and after the end of a burst it cools by
 * 1.4 per physics step. The lock is lifted only when the heat is back at zero, not when it falls
 * below the limit. No gun is needed, because the fixture fires the AimAnimationSignal itself.
 */
#include "weapons/WeaponStage.h"

#include "weapons/OverheatMachineGun.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace weapon_testing {
namespace {

class Overheat : public ::testing::Test {
protected:
    // The glow is written to material slot 1, so the default of two slots is the smallest barrel
    // that can show it.
    void Load(float authoredLimit, int barrelSlots = 2) {
        stage.Load(R"(
            {"id": "heat", "name": "heat", "components": [
                {"type": "ParticleSystem", "id": "smoke", "playOnAwake": false},
                {"type": "OverheatMachineGun", "_overHeatLimit": )" +
                   std::to_string(authoredLimit) + R"(, "_machinegunBarrel": {"ref": "barrel"},
                 "_overheatParticle": {"ref": "smoke"}}]},
            {"id": "barrel", "name": "barrel", "components": [{"type": "TestRenderer", "slots": )" +
                   std::to_string(barrelSlots) + "}]}");
        stage.test.Frames(1);
        stage.recorder.Listen<OverheatSignal>().Listen<OverheatUISignal>().Listen<OverheatUIAnimationSignal>();
    }
    OverheatMachineGun& Model() { return stage.Get<OverheatMachineGun>("heat"); }
    std::map<std::size_t, float>& Glow() { return stage.Get<TestRenderer>("barrel").alphas; }
    // All shots are fired without a physics step in between, so no cooling mixes into the sums.
    void Shots(int count) {
        for (int i = 0; i < count; ++i) {
            stage.bus.Fire(AimAnimationSignal{true});
        }
    }
    void BurstEnds() { stage.bus.Fire(AimAnimationSignal{false}); }

    WeaponStage stage;
};

TEST_F(Overheat, SeedsTheLimitAndLocksOnThe75thShotOfABurst) {
    // Even with an authored limit of 0 the store ends up with 150.
    Load(0.0f);
    EXPECT_EQ(stage.store.Get("overheatLimit", ""), "150");
    stage.bus.Fire(LevelStartedSignal{});
    // No shot has been fired yet, so this 150 is the limit and not the heat.
    EXPECT_EQ(stage.recorder.Last<OverheatUISignal>().overheatValue, 150.0f);
    // 74 * 2 = 148 stays below 150; the next shot reaches it exactly.
    Shots(74);
    EXPECT_EQ(stage.recorder.Count<OverheatSignal>(), 0u);
    Shots(1);
    ASSERT_EQ(stage.recorder.Count<OverheatSignal>(), 1u);
    EXPECT_TRUE(stage.recorder.Last<OverheatSignal>().isOverheat);
    EXPECT_TRUE(stage.recorder.Last<OverheatUIAnimationSignal>().isEnable);
    EXPECT_EQ(stage.recorder.Last<OverheatUISignal>().overheatValue, 150.0f);
    EXPECT_TRUE(stage.Get<platform::ParticleSystem>("heat").IsPlaying());
}

TEST_F(Overheat, ABurstThatEndsAtHalfTheLimitNeverTouchesTheGlow) {
    Load(150.0f);
    Shots(37);  // 74: never above half the limit
    BurstEnds();
    stage.Steps(5);
    // An empty map means that no alpha was ever written, not even a zero.
    EXPECT_TRUE(Glow().empty());
    EXPECT_NEAR(Model().Heat(), 74.0f - 5 * 1.4f, 1e-4f);
}

TEST_F(Overheat, GlowIs045AtHeat120And075AtTheLimit) {
    Load(150.0f);
    Shots(60);
    // With the limit at 150, both expected values equal (heat - 75) / 100: 45 / 100 at heat 120
    // and 75 / 100 at heat 150. A slot that was never written would read 0 here.
    EXPECT_FLOAT_EQ(Glow()[1], 0.45f);
    Shots(15);
    EXPECT_FLOAT_EQ(Glow()[1], 0.75f);
    Shots(1);
    EXPECT_FLOAT_EQ(Glow()[1], 0.75f);
}

TEST_F(Overheat, FromALockAt150CoolingUnlocksOnThe108thStepAndKeepsSendingZeros) {
    Load(150.0f);
    Shots(75);
    BurstEnds();
    stage.recorder.Clear();
    // 107 * 1.4 = 149.8 leaves 0.2 and the lock still holds. Step 108 would go below zero, so the
    // heat stops at exactly 0 and the lock opens.
    stage.Steps(107);
    EXPECT_NEAR(Model().Heat(), 0.2f, 1e-3f);
    EXPECT_TRUE(Model().Locked());
    EXPECT_EQ(stage.recorder.Count<OverheatSignal>(), 0u);
    stage.Steps(1);
    EXPECT_EQ(Model().Heat(), 0.0f);
    ASSERT_EQ(stage.recorder.Count<OverheatSignal>(), 1u);
    EXPECT_FALSE(stage.recorder.Last<OverheatSignal>().isOverheat);
    EXPECT_FALSE(stage.recorder.Last<OverheatUIAnimationSignal>().isEnable);
    EXPECT_FALSE(stage.Get<platform::ParticleSystem>("heat").IsPlaying());
    const std::size_t sent = stage.recorder.Count<OverheatUISignal>();
    stage.Steps(3);
    EXPECT_EQ(stage.recorder.Count<OverheatUISignal>(), sent + 3);
    EXPECT_EQ(stage.recorder.Last<OverheatUISignal>().overheatValue, 0.0f);

    // A shot while cooling stops the cooling and adds to what is left.
    Shots(10);
    BurstEnds();
    stage.Steps(2);
    Shots(1);
    // Ten shots give 20, two steps take 2.8 and one shot adds 2, so 19.2 is left. It stays there
    // because no burst end follows.
    const float left = 20.0f - 2 * 1.4f + 2.0f;
    EXPECT_NEAR(Model().Heat(), left, 1e-4f);
    stage.Steps(3);
    EXPECT_NEAR(Model().Heat(), left, 1e-4f);
}

TEST_F(Overheat, ABarrelWithoutTheGlowSlotLogsOnceAndTheHeatGoesOn) {
    // The capture starts before Load, so a line written while the scene starts would count too.
    testing_support::LogCapture log;
    Load(150.0f, 1);
    Shots(75);
    EXPECT_TRUE(Model().Locked());
    int lines = 0;
    for (const auto& line : log.Lines()) {
        lines += line.text.find("no glow material") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace weapon_testing
