/*
 * Checks the pure arithmetic behind a voice's loudness and side with tables of inputs and expected
 * results, needing no world or backend. DistanceAttenuation is tested alone first, then
 * ComputeVoiceMix, which joins it with blend, volume and mute, and last PanToEars, which splits a
 * pan into two ear levels.
 */
#include "platform/audio/VoiceMix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::ComputeVoiceMix;
using platform::DistanceAttenuation;
using platform::VoiceMixInput;

TEST(VoiceMix, DistanceRollOffIsFullInsideMinThenMinOverDistanceUntilMax) {
    struct Case {
        float distance, minDistance, maxDistance, expected;
    };
    // The level is min / distance, so 4 m with a min of 1 gives 0.25, and from the max of 10 on it
    // stays at 0.1. With min 3 and max 1 the max is raised to 3, which leaves 3/3 = 1 at 12 m.
    const Case cases[] = {
        {0.5f, 1, 10, 1},  {1, 1, 10, 1},     {2, 1, 10, 0.5f},
        {4, 1, 10, 0.25f}, {10, 1, 10, 0.1f}, {50, 1, 10, 0.1f},  // past max it stops falling
        {12, 3, 1, 1},                                            // a max below min counts as min
        {0, 0, 10, 1},     {1, 0, 10, 0},  // min 0: only the ears' own spot is loud
        {-2, 1, 10, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DistanceAttenuation(c.distance, c.minDistance, c.maxDistance), c.expected, 1e-6)
            << "distance " << c.distance << ", min " << c.minDistance << ", max " << c.maxDistance;
    }
}

TEST(VoiceMix, SpatialBlendMixesFlatAndRolledOffVolumeAndPan) {
    struct Case {
        const char* what;
        platform::Vector3 source;
        float blend;
        float volume;
        bool mute;
        float gain, pan;
    };
    const float diagonal = std::sqrt(0.5f);
    // Half blend averages the flat 1 and the rolled-off 0.25 to 0.625. The ahead-left source is 2
    // m away, so 0.5 times the volume of 0.8 gives 0.4, and its pan is x over distance, about
    // -0.707. Muting sets the gain to 0 but leaves the pan.
    const Case cases[] = {
        {"2D ignores distance and side", {40, 0, 0}, 0, 1, false, 1, 0},
        {"3D to the right", {4, 0, 0}, 1, 1, false, 0.25f, 1},
        {"half blend", {4, 0, 0}, 0.5f, 1, false, 0.625f, 0.5f},
        {"3D ahead-left", {-diagonal * 2, 0, diagonal * 2}, 1, 0.8f, false, 0.4f, -diagonal},
        {"on the ears", {0, 0, 0}, 1, 1, false, 1, 0},
        {"muted", {4, 0, 0}, 1, 1, true, 0, 1},
        {"blend and volume are clamped", {4, 0, 0}, 3, 2, false, 0.25f, 1},
    };
    for (const Case& c : cases) {
        // A new input for each case leaves the listener at its defaults, and the expected pans
        // take +x as right.
        VoiceMixInput input;
        input.sourcePosition = c.source;
        input.minDistance = 1;
        input.maxDistance = 100;
        input.spatialBlend = c.blend;
        input.volume = c.volume;
        input.mute = c.mute;
        const platform::VoiceMix mix = ComputeVoiceMix(input);
        EXPECT_NEAR(mix.gain, c.gain, 1e-5) << c.what;
        EXPECT_NEAR(mix.pan, c.pan, 1e-5) << c.what;
    }
}

TEST(VoiceMix, PanLowersOnlyTheFarEar) {
    struct Case {
        float pan, left, right;
    };
    const Case cases[] = {{0, 1, 1}, {1, 0, 1}, {-0.5f, 1, 0.5f}, {0.25f, 0.75f, 1}, {-3, 1, 0}};
    for (const Case& c : cases) {
        // -1 lies outside the range of an ear level, so an output that PanToEars left unwritten
        // would fail the check.
        float left = -1;
        float right = -1;
        platform::PanToEars(c.pan, left, right);
        EXPECT_NEAR(left, c.left, 1e-6) << "pan " << c.pan;
        EXPECT_NEAR(right, c.right, 1e-6) << "pan " << c.pan;
    }
}

}  // namespace
