/*
 * Loads a vehicle, the ground and a helicopter from the pack, runs the strafe for 11 s and notes
 * when the player's health drops, to show that shooting resumes after a pause.
 */
#include "enemies/Helicopter.h"
#include "support/LogCapture.h"
#include "support/PackWorld.h"

#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::PackWorld;
using Json = PackWorld::Json;
using Implementations::EnemyControllers::Helicopter;

TEST(PackHelicopter, KeepsShootingAfterEachPauseOfItsStrafeWithoutAnAnimatorWarning) {
    PackWorld pack;
    Json objects = PackWorld::VehicleOnRoute({0, 0, 0}, {0, 0, 10});
    objects.push_back(PackWorld::Ground());
    objects.push_back(PackWorld::Instance(PackWorld::Helicopter, "heli", "Helicopter", {0, 0, 30}, 180.0f));
    pack.Load(objects);
    Helicopter& helicopter = pack.Get<Helicopter>("Helicopter");
    platform::Animator& look = pack.Get<platform::Animator>("Helicopter");
    // Made after the load, so only what is logged during the run counts.
    testing_support::LogCapture log;

    // At its approach's end it attacks and strafes: a 2 s pause, a 6 m leg
    // at 1 m/s, another pause, then the 12 m leg back.
    helicopter.StartFly();
    helicopter.EndPoint();
    std::vector<double> hits;
    float health = pack.player->health();
    for (double t = 0.0; t < 11.0; t += testing_support::TestWorld::FrameDelta) {
        pack.world.Frames(1);
        // Hits are seen only as falling health, so several within one frame count as one.
        if (pack.player->health() < health) {
            hits.push_back(t);
            health = pack.player->health();
        }
    }
    const auto hitsBetween = [&](double from, double to) {
        int count = 0;
        for (double t : hits) {
            count += t >= from && t < to ? 1 : 0;
        }
        return count;
    };
    // The pauses run from 0 to 2 s and from 8 to 10 s, with the 6 s leg between; the second window
    // also takes in the first second of the leg back.
    EXPECT_GE(hitsBetween(0.0, 2.0), 1) << "in the first pause";
    EXPECT_GE(hitsBetween(8.0, 11.0), 1) << "after the second pause";
    EXPECT_TRUE(look.IsInState("shoot"));
    EXPECT_FALSE(log.Contains("Animator")) << "the animator complained";
}

}  // namespace
