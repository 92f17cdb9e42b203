/*
 * Pins down the scalar helpers at their edges: crossed bounds, empty ranges, negative steps and
 * values next to a wrap. The tests mostly run tables of inputs and expected results. Exact
 * comparison is used where a result must be hit to the last bit, and a float tolerance where
 * rounding is allowed.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace platform;

TEST(Mathf, ClampKeepsValuesInRangeAndLetsMinWinWhenBoundsCross) {
    struct Case {
        float value, min, max, expected;
    };
    // The second row has its bounds crossed, 5 down to 1. A value between them, above both or
    // below both gives 5, the minimum.
    const std::vector<Case> cases{
        {5.0f, 0.0f, 10.0f, 5.0f}, {-1.0f, 0.0f, 10.0f, 0.0f}, {11.0f, 0.0f, 10.0f, 10.0f},
        {3.0f, 5.0f, 1.0f, 5.0f},  {7.0f, 5.0f, 1.0f, 5.0f},   {0.0f, 5.0f, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Clamp(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
    }
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
}

TEST(Mathf, LerpClampsAndHitsBothEndsExactly) {
    // Computed as a + (b - a) * t, the end can miss b by a rounding error, so the ends are
    // compared exactly.
    EXPECT_EQ(Lerp(0.1f, 0.7f, 1.0f), 0.7f);
    EXPECT_EQ(Lerp(0.1f, 0.7f, 0.0f), 0.1f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, -3.0f), 2.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, -0.5f), 1.0f);
}

TEST(Mathf, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A range may run downwards: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_EQ(InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // An empty range would divide by zero; the result is 0, for a value on the bound and for one
    // outside it.
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 9.0f), 0.0f);
}

TEST(Mathf, MoveTowardsStepsWithoutOvershootingAndLandsExactly) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // A negative step does not move away from the target: from 5 towards 10 by -2 stays at 5. The
    // step of 0.2 from 0.1 must give exactly 0.3f and not a neighbouring float.
    const std::vector<Case> cases{
        {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, -10.0f, 3.0f, -3.0f}, {0.0f, 0.3f, 3.0f, 0.3f},
        {0.1f, 0.3f, 0.2f, 0.3f},  {5.0f, 10.0f, -2.0f, 5.0f},  {5.0f, 5.0f, 0.0f, 5.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
}

TEST(Mathf, ApproximatelyToleratesRoundingButNotRealDifferences) {
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 is close at a million, while near zero even 1e-6
    // counts as a difference.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0.0f, -0.0f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-6f));
}

TEST(Mathf, RepeatWrapsIntoTheHalfOpenRange) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps upwards, so -10 gives 350, and the length itself gives 0. A length of
    // zero or less has no range to wrap into and gives 0.
    const std::vector<Case> cases{
        {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f}, {360.0f, 360.0f, 0.0f},
        {-720.0f, 360.0f, 0.0f}, {5.5f, 2.0f, 1.5f},       {3.0f, 0.0f, 0.0f},
        {3.0f, -2.0f, 0.0f},     {-0.0f, 360.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.expected) << c.t << " mod " << c.length;
    }
    // A tiny negative angle must not come back as the excluded upper bound.
    for (const float tiny : {-1e-7f, -1e-6f, -std::nextafter(0.0f, 1.0f)}) {
        const float wrapped = Repeat(tiny, 360.0f);
        EXPECT_GE(wrapped, 0.0f) << tiny;
        EXPECT_LT(wrapped, 360.0f) << tiny;
        EXPECT_FALSE(std::signbit(wrapped)) << tiny;
    }
}

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180. From 10 to 350 the difference of 340 becomes -20, and
    // a half turn reads as +180 whichever way it was asked for.
    const std::vector<Case> cases{
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
        {0.0f, -180.0f, 180.0f}, {720.0f, 30.0f, 30.0f}, {-90.0f, 90.0f, 180.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too, although its sign bit is
    // set.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(2.5f), 1.0f);
    EXPECT_EQ(Sign(-1e-30f), -1.0f);
}

}  // namespace
