/*
 * Plays particle effects in a test world by advancing its clock, then checks when they end, whom
 * they tell and which particles are alive. Effects start on their own when enabled, so most tests
 * never call Play first. Running out and calling Stop both report to the stop listeners, while
 * deactivating the object ends the effect silently.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <vector>

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

TEST(ParticleSystem, AOneShotEffectStopsAfterItsDurationAndTellsItsListenersOnce) {
    TestWorld test;
    auto& effect = test.Spawn("sparks").AddComponent<ParticleSystem>();
    effect.duration = 0.5f;
    int stops = 0;
    effect.AddStopListener([&](ParticleSystem&) { ++stops; });
    EXPECT_TRUE(effect.IsPlaying()) << "plays on enable";
    // 0.45 s lies short of the 0.5 s duration and the next step reaches 0.55 s, which leaves room
    // for the length of a frame on either side.
    test.RunFor(0.45);
    EXPECT_TRUE(effect.IsPlaying());
    test.RunFor(0.1);
    EXPECT_FALSE(effect.IsPlaying());
    // Another second shows that an effect which has ended does not report again on later frames.
    test.RunFor(1);
    EXPECT_EQ(stops, 1);
}

TEST(ParticleSystem, PlaysInScaledTimeAndLoopsWithoutStopping) {
    TestWorld test;
    Time::SetTimeScale(0.25f);
    auto& oneShot = test.Spawn("dust").AddComponent<ParticleSystem>();
    oneShot.duration = 0.5f;
    auto& looping = test.Spawn("fire").AddComponent<ParticleSystem>();
    looping.duration = 0.5f;
    looping.looping = true;
    // 1.9 s at a quarter speed is 0.475 s of effect time, just short of 0.5. The next 0.2 s bring
    // it to 0.525, past the end for both effects, and the looping one carries on.
    test.RunFor(1.9);
    EXPECT_TRUE(oneShot.IsPlaying()) << "0.5 s of game time is 2 s of real time at a quarter speed";
    test.RunFor(0.2);
    EXPECT_FALSE(oneShot.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
}

TEST(ParticleSystem, AListenerMayRemoveItselfWhileBeingTold) {
    TestWorld test;
    auto& effect = test.Spawn("smoke").AddComponent<ParticleSystem>();
    std::vector<int> told;
    int first = 0;
    // The listener captures its id by reference because the id is known only after AddStopListener
    // returns; it is read later, when the effect stops.
    first = effect.AddStopListener([&](ParticleSystem& system) {
        told.push_back(1);
        system.RemoveStopListener(first);
    });
    effect.AddStopListener([&](ParticleSystem&) { told.push_back(2); });
    effect.Stop();
    effect.Play();
    effect.Stop();
    // The first stop still reaches the second listener although the first removed itself during
    // the walk. The second stop tells listener 2 alone.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 2}));
}

TEST(ParticleSystem, AListenerThatPlaysAndStopsAgainLeavesTheOuterStopWhole) {
    // The nested stop tells the others and the outer one goes on telling them:
    // removing the first listener inside must not shift the outer walk.
    TestWorld test;
    auto& effect = test.Spawn("smoke").AddComponent<ParticleSystem>();
    std::vector<int> told;
    int first = 0;
    first = effect.AddStopListener([&](ParticleSystem& system) {
        told.push_back(1);
        // Removed before the nested Stop; otherwise that stop would call this listener again,
        // without end.
        system.RemoveStopListener(first);
        system.Play();
        system.Stop();
    });
    effect.AddStopListener([&](ParticleSystem&) { told.push_back(2); });
    effect.AddStopListener([&](ParticleSystem&) { told.push_back(3); });
    effect.Play();
    effect.Stop();
    // Listener 1 runs first, its nested stop tells 2 and 3, and then the outer stop resumes with 2
    // and 3.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 2, 3}));
    told.clear();
    effect.Play();
    effect.Stop();
    EXPECT_EQ(told, (std::vector<int>{2, 3}));
}

TEST(ParticleSystem, SwitchingTheObjectOffEndsTheEffectWithoutAStopReport) {
    TestWorld test;
    GameObject& object = test.Spawn("muzzle");
    auto& effect = object.AddComponent<ParticleSystem>();
    int stops = 0;
    effect.AddStopListener([&](ParticleSystem&) { ++stops; });
    object.SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(stops, 0);
    // Activating the object again starts the effect from its enable step, with no call to Play.
    object.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
}

}  // namespace

namespace {

TEST(ParticleSystem, LiveParticlesFollowTheRateAndLifetimeAndVanishWhenStopped) {
    TestWorld test;
    GameObject& object = test.Spawn("smoke");
    object.GetTransform().SetPosition({1, 2, 3});
    auto& effect = object.AddComponent<ParticleSystem>();
    effect.looping = true;
    effect.emissionRate = 30;
    effect.startLifetime = 0.5f;
    effect.startSpeed = 2;
    // Room for 64 is far more than the 15 expected, so the count below is not limited by the
    // array.
    std::vector<Particle> particles(64);
    // Four lifetimes, long enough for births and deaths to balance: 30 a second * 0.5 s = 15.
    test.RunFor(2);
    const std::size_t live = effect.LiveParticles(particles.data(), particles.size());
    EXPECT_NEAR(static_cast<double>(live), 15.0, 1.0) << "a rate of 30 over a half-second life";
    for (std::size_t i = 0; i < live; ++i) {
        // At speed 2 for at most 0.5 s a particle gets no further than 1 unit from the object's
        // position.
        EXPECT_LE(glm::length(particles[i].position - Vector3(1, 2, 3)), 2 * 0.5f + 1e-3f);
        EXPECT_GE(particles[i].color.a, 0.0f);
    }
    EXPECT_EQ(effect.LiveParticles(particles.data(), 4), 4u) << "never more than the room given";
    effect.Stop();
    EXPECT_EQ(effect.LiveParticles(particles.data(), particles.size()), 0u);
}

}  // namespace
