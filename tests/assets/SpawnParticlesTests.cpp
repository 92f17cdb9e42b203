#include "assets/SpawnParticles.h"

#include "AssetsFixture.h"
#include "assets/AddressableInstantiateContract.h"
#include "assets/SpawnParticlesNoLoop.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace assets_testing;
using Implementations::Assets::AddressableInstantiateContract;
using Implementations::SpawnObjects::SpawnParticles;
using Implementations::SpawnObjects::SpawnParticlesNoLoop;
using platform::GameObject;
using Services::Assets::IAssetInstance;

// A particle system whose length templates can author.
class TestParticles : public platform::ParticleSystem {
public:
    static void Describe(platform::TypeSchema<TestParticles>& schema) {
        schema.Field("_length", &TestParticles::_length);
    }
    void Awake() override { duration = _length; }

private:
    float _length = 1.0f;
};

class EffectsTest : public AssetsTest {
protected:
    void SetUp() override { platform::RegisterComponentType<TestParticles>("TestParticles"); }

    // Counts the OnReleased raises of an effect made in code, with no pool behind it.
    template <class Effect>
    Effect& Watched(GameObject& object) {
        Effect& effect = object.AddComponent<Effect>();
        effect.OnReleased().Subscribe(this, [this](IAssetInstance&) { ++raised; });
        return effect;
    }

    template <class Effect>
    void ReleaseThenSwitchOff() {
        SCOPED_TRACE(platform::TypeName<Effect>());
        raised = 0;
        GameObject& object = world.Spawn("fx");
        Watched<Effect>(object).Release();
        EXPECT_TRUE(object.ActiveSelf());
        object.SetActive(false);
        EXPECT_EQ(1, raised);

        object.SetActive(true);  // each activation may raise once more
        object.SetActive(false);
        EXPECT_EQ(2, raised);
    }

    int raised = 0;
};

// 500 ms of scaled time at a quarter of the speed is 2 s of real time: both
// kinds of effect hand themselves back then, and the pool takes them in.
TEST_F(EffectsTest, BothEffectsLastHalfASecondOfScaledTimeAndThenReturnToThePool) {
    AddTemplate("timed", R"({"type": "SpawnParticles"})");
    AddTemplate("burst", R"({"type": "TestParticles", "_length": 0.5}, {"type": "SpawnParticlesNoLoop"})");
    Start();
    platform::Time::SetTimeScale(0.25f);
    AddressableInstantiateContract<SpawnParticles> timed(platform::AssetReference{"timed"});
    AddressableInstantiateContract<SpawnParticlesNoLoop> burst(platform::AssetReference{"burst"});
    SpawnParticles* first = Get<SpawnParticles>(timed);
    SpawnParticlesNoLoop* second = Get<SpawnParticlesNoLoop>(burst);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);

    world.RunFor(1.9);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    EXPECT_EQ(1u, Instantiator().IdleCount("timed"));
    EXPECT_EQ(1u, Instantiator().IdleCount("burst"));
}

TEST_F(EffectsTest, AnEffectSwitchedOffEarlyIsReleasedOnceAndItsTimerThenDoesNothing) {
    GameObject& object = world.Spawn("fx");
    Watched<SpawnParticles>(object);

    world.RunFor(0.1);
    object.SetActive(false);
    EXPECT_EQ(1, raised);
    world.RunFor(0.6);
    EXPECT_EQ(1, raised);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(EffectsTest, AnEarlierActivationsTimerEndsTheNextActivationEarly) {
    GameObject& object = world.Spawn("fx");
    Watched<SpawnParticles>(object);

    world.RunFor(0.3);
    object.SetActive(false);
    world.RunFor(0.1);
    object.SetActive(true);  // a new lifetime, to end at 0.9 s
    world.RunFor(0.05);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(1, raised);

    world.RunFor(0.1);  // past 0.5 s: the first lifetime ends this activation
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(2, raised);
}

TEST_F(EffectsTest, ReleaseThenSwitchingOffRaisesOnceAndReleaseLeavesTheObjectOn) {
    ReleaseThenSwitchOff<SpawnParticles>();
    ReleaseThenSwitchOff<SpawnParticlesNoLoop>();
}

TEST_F(EffectsTest, ANoLoopEffectIsReleasedWhenItsParticlesStopButStaysOn) {
    GameObject& object = world.Spawn("fx", nullptr);
    object.SetActive(false);
    auto& particles = object.AddComponent<platform::ParticleSystem>();
    particles.duration = 0.2f;
    Watched<SpawnParticlesNoLoop>(object);
    object.SetActive(true);

    world.RunFor(0.15);
    EXPECT_EQ(0, raised);
    world.RunFor(0.1);
    EXPECT_EQ(1, raised);
    EXPECT_TRUE(object.ActiveSelf());

    particles.Play();  // a second stop in the same activation is not a second release
    world.RunFor(0.3);
    EXPECT_EQ(1, raised);
}

}  // namespace
