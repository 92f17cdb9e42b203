#include "weapons/LauncherFixture.h"

#include "weapons/PlayerProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/RocketLauncher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace weapon_testing {
namespace {

// A launcher without a launch clip (tests call Shoot themselves) whose pool
// makes rockets, and the cooldown values it publishes.
class Cooldown : public LauncherFixture {
protected:
    Cooldown()
        : LauncherFixture(R"(
            {"id": "fake", "name": "fake", "position": [0, 0, 50]},
            {"id": "launcher", "name": "launcher", "components": [
                {"type": "RocketLauncher", "_shootPosition": {"ref": "launcher"}, "_cooldownConst": 2,
                 "_projectileContract": {"_assetReference": "rocket"}, "_fakeShootPoint": {"ref": "fake"}}]})") {}
    // The cooldown values published since the last call.
    std::vector<float> Published() {
        std::vector<float> values = Timers();
        stage.recorder.Clear();
        return values;
    }
    // Presses the rocket button and fires the rocket; rocket mode ends 500 ms later.
    void FireARocket() {
        stage.bus.Fire(RocketButtonSignal{true});
        stage.Get<RocketLauncher>("launcher").Shoot();
    }
    // Every value published falls one physics step (0.02 s) below the one before.
    static void ExpectOneCountdown(const std::vector<float>& values) {
        for (std::size_t i = 1; i < values.size(); ++i) {
            EXPECT_NEAR(values[i - 1] - values[i], 0.02f, 1e-4f) << "value " << i;
        }
    }
};

TEST_F(Cooldown, EveryRocketStartsAFreshCountdownOnceTheLastOneHasRunOut) {
    stage.bus.Fire(RocketLauncherActivateSignal{false});  // the route starts the first countdown
    stage.test.RunFor(2.5);
    ASSERT_LE(Published().back(), 0.0f);

    for (int rocket = 1; rocket <= 2; ++rocket) {
        FireARocket();
        stage.test.RunFor(0.55);  // rocket mode ends: the countdown starts from the full cooldown
        std::vector<float> values = Published();
        ASSERT_GE(values.size(), 2u) << "rocket " << rocket;
        EXPECT_FLOAT_EQ(values[0], 2.0f) << "the press publishes the full cooldown";
        EXPECT_LT(values.back(), 2.0f) << "rocket " << rocket << ": no countdown after it";
        stage.test.RunFor(2.5);
        values = Published();
        ASSERT_FALSE(values.empty());
        EXPECT_LE(values.back(), 0.0f) << "rocket " << rocket;
        ExpectOneCountdown(values);
    }
}

TEST_F(Cooldown, APressPartWayThroughTheCountdownPutsItBackToFull) {
    stage.bus.Fire(RocketLauncherActivateSignal{false});
    stage.test.RunFor(1.0);
    ASSERT_GT(Published().back(), 0.5f);

    FireARocket();
    stage.test.RunFor(1.0);  // the running countdown goes on from the full cooldown
    std::vector<float> values = Published();
    ASSERT_GE(values.size(), 40u);
    EXPECT_FLOAT_EQ(values[0], 2.0f);
    ExpectOneCountdown(std::vector<float>(values.begin() + 1, values.end()));
    EXPECT_NEAR(values.back(), 1.0f, 0.05f);

    stage.test.RunFor(1.5);
    values = Published();
    ASSERT_FALSE(values.empty());
    EXPECT_LE(values.back(), 0.0f) << "ready again one full cooldown after the press";
    EXPECT_GT(values.back(), -0.02f);
}

// A soldier with one bone, tagged "Enemy", that notes the hits it takes.
std::string Soldier(const std::string& name) {
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "position": [0, 1, 40],
        "components": [{"type": "TestEnemyBody"}], "children": [{"id": ")" + name + R"(-bone", "name": ")" + name +
           R"(-bone", "tag": "Enemy", "components": [{"type": "EnemyBone", "body": {"ref": ")" + name + R"("}}]}]})";
}

TEST(PooledRocket, HitsTheEnemiesOfItsLastFlightAgainAndCountsItsOwnThreeForTheMassacre) {
    WeaponStage stage;
    stage.Load(R"({"id": "rocket", "name": "rocket", "position": [0, 1, 0], "components": [
        {"type": "SphereCollider", "id": "sphere", "_isTrigger": true},
        {"type": "Projectile", "_typeProjectile": {"type": "PlayerProjectile", "_mesh": {"ref": "body"},
            "_sphereCollider": {"ref": "sphere"}, "_radius": 5, "_speed": 50}}],
        "children": [{"id": "body", "name": "body"}]}, )" +
               Soldier("a") + "," + Soldier("b") + "," + Soldier("c"));
    stage.test.Frames(1);
    stage.recorder.Listen<PraiseIconsSignal>();
    auto& rocket = stage.Get<Projectile>("rocket");
    const auto touch = [&](const char* bone) { rocket.OnContact(stage.Object(bone)); };

    rocket.Shot({0.0f, 1.0f, 200.0f}, 100.0f);  // far: no arrival within the test
    touch("a-bone");
    touch("b-bone");
    stage.Object("rocket").SetActive(false);  // back in the pool, then out again
    stage.Object("rocket").SetActive(true);
    rocket.Shot({0.0f, 1.0f, 200.0f}, 100.0f);

    touch("c-bone");
    EXPECT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 0u) << "the last flight's hits do not count in this one";
    touch("a-bone");
    touch("b-bone");
    EXPECT_EQ(stage.Get<TestEnemyBody>("a").damages, (std::vector<int>{100, 100}));
    EXPECT_EQ(stage.Get<TestEnemyBody>("b").damages, (std::vector<int>{100, 100}));
    ASSERT_EQ(stage.recorder.Count<PraiseIconsSignal>(), 1u) << "three enemies hit in this flight";
    EXPECT_EQ(stage.recorder.Last<PraiseIconsSignal>().State, PraiseIconsSignal::namePraise::missileMasacre);
}

}  // namespace
}  // namespace weapon_testing
