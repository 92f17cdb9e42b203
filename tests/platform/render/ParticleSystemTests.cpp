#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"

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
    test.RunFor(0.45);
    EXPECT_TRUE(effect.IsPlaying());
    test.RunFor(0.1);
    EXPECT_FALSE(effect.IsPlaying());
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
    first = effect.AddStopListener([&](ParticleSystem& system) {
        told.push_back(1);
        system.RemoveStopListener(first);
    });
    effect.AddStopListener([&](ParticleSystem&) { told.push_back(2); });
    effect.Stop();
    effect.Play();
    effect.Stop();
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
        system.RemoveStopListener(first);
        system.Play();
        system.Stop();
    });
    effect.AddStopListener([&](ParticleSystem&) { told.push_back(2); });
    effect.AddStopListener([&](ParticleSystem&) { told.push_back(3); });
    effect.Play();
    effect.Stop();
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
    object.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
}

}  // namespace
