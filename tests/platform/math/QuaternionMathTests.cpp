/*
 * Fixes the rotation conventions and checks the quaternion helpers against them, including at
 * poles, half turns and zero input. Rotations are mostly judged by what they do, either by turning
 * an axis and comparing vectors with VectorNear or by measuring the angle between two rotations
 * with SameRotation. Component equality is kept for results that must be exact, such as landing on
 * a target or falling back to the identity. SameRotation itself relies on Angle, which has its own
 * test here.
 */
#include "platform/math/QuaternionMath.h"

#include "MathAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace platform;
using math_testing::AllFinite;
using math_testing::VectorNear;

// The same rotation: q and -q both count.
::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                        float toleranceDegrees = 1e-2f) {
    const float angle = Angle(actual, expected);
    // A NaN angle fails this comparison and so is reported as a failure.
    if (angle <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle
                                         << " degrees from " << ::testing::PrintToString(expected);
}

TEST(QuaternionMath, PositiveYawTurnsForwardTowardRight) {
    // Forward is +z, right is +x and up is +y, and angles are in degrees. The checks below fix the
    // sign of a turn about each of the three axes.
    EXPECT_TRUE(VectorNear(AngleAxis(90.0f, Axis::Up) * Axis::Forward, Axis::Right));
    EXPECT_TRUE(VectorNear(Euler(0.0f, 90.0f, 0.0f) * Axis::Forward, Axis::Right));
    EXPECT_TRUE(VectorNear(Euler(0.0f, 45.0f, 0.0f) * Axis::Forward,
                           Normalized(Vector3{1.0f, 0.0f, 1.0f})));
    EXPECT_TRUE(VectorNear(Euler(0.0f, -90.0f, 0.0f) * Axis::Forward, Axis::Left));
    // A non-unit axis means the same turn.
    EXPECT_TRUE(VectorNear(AngleAxis(90.0f, Axis::Up * 7.0f) * Axis::Forward, Axis::Right));
    // Positive pitch looks down, positive roll turns right toward up.
    EXPECT_TRUE(VectorNear(Euler(90.0f, 0.0f, 0.0f) * Axis::Forward, Axis::Down));
    EXPECT_TRUE(VectorNear(Euler(0.0f, 0.0f, 90.0f) * Axis::Right, Axis::Up));
}

// The combined rotation is yaw * pitch * roll, applied to a vector from right to left. Each check
// uses two quarter turns whose order shows in the result: with the yaw first, forward would go to
// right, the pitch about that axis would leave it there, and the first check would end at right
// instead of down.
TEST(QuaternionMath, EulerAppliesRollThenPitchThenYaw) {
    // Pitch before yaw: looking straight down, the yaw no longer moves forward.
    EXPECT_TRUE(VectorNear(Euler(90.0f, 90.0f, 0.0f) * Axis::Forward, Axis::Down));
    // Roll before pitch: roll lifts right to up, and the pitch then tips it forward.
    EXPECT_TRUE(VectorNear(Euler(90.0f, 0.0f, 90.0f) * Axis::Right, Axis::Forward));
    // Roll before yaw: roll lifts right to up, where the yaw leaves it.
    EXPECT_TRUE(VectorNear(Euler(0.0f, 90.0f, 90.0f) * Axis::Right, Axis::Up));
    // With a tolerance of 0 the vector and the three-number overload must agree completely.
    EXPECT_TRUE(
        SameRotation(Euler(Vector3{10.0f, 20.0f, 30.0f}), Euler(10.0f, 20.0f, 30.0f), 0.0f));
}

TEST(QuaternionMath, EulerAnglesRoundTripIntoTheHalfOpenRange) {
    struct Case {
        Vector3 input;
        Vector3 expected;  // the canonical reading
    };
    // Yaw and roll are read in 0 to 360 without 360 itself, and pitch as 0 to 90 or 270 to 360.
    // Pitch 100 is therefore read as 80 with yaw and roll turned by 180. At pitch 90 only yaw
    // minus roll matters, 30 - 20 = 10, and at -90 only their sum, 30 + 20 = 50; the roll is then
    // given as 0.
    const std::vector<Case> cases{
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, -45.0f, -60.0f}, {330.0f, 315.0f, 300.0f}},
        {{10.0f, 200.0f, 359.0f}, {10.0f, 200.0f, 359.0f}},
        {{80.0f, 170.0f, 5.0f}, {80.0f, 170.0f, 5.0f}},
        {{0.0f, 360.0f, 720.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -1e-4f}, {0.0f, 0.0f, 359.9999f}},
        // Past straight down the same rotation reads with pitch folded back.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
        // Straight up/down: yaw and roll share a line, the roll folds into yaw.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        const Quaternion q = Euler(c.input);
        const Vector3 angles = EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
        // Angles are compared as plain numbers, so a reading of 359.999 where 0 is expected fails
        // although the rotation is nearly the same. The line after it checks the rotation itself,
        // which must survive whatever form the angles take.
        EXPECT_TRUE(VectorNear(angles, c.expected, 2e-3f));
        EXPECT_TRUE(SameRotation(Euler(angles), q));
    }
}

TEST(QuaternionMath, EulerAnglesRoundTripsEveryRotationOnAGrid) {
    // Includes pitches close to, but not at, straight up and down.
    for (const float x : {-89.99f, -89.0f, -45.0f, 0.0f, 12.5f, 89.0f, 89.99f}) {
        for (const float y : {0.0f, 95.0f, 181.0f, 300.0f}) {
            for (const float z : {0.0f, 33.0f, 270.5f}) {
                const Quaternion q = Euler(x, y, z);
                EXPECT_TRUE(SameRotation(Euler(EulerAngles(q)), q, 0.005f))
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(QuaternionMath, LookRotationLooksAlongTheGivenDirection) {
    // The list covers the six axes, general directions, two that are almost vertical and a very
    // short one, as the length of the direction must not matter.
    const std::vector<Vector3> directions{
        Axis::Forward,
        Axis::Back,
        Axis::Right,
        Axis::Left,
        Axis::Up,
        Axis::Down,
        Vector3{1.0f, 2.0f, 3.0f},
        Vector3{-4.0f, -0.5f, 0.1f},
        Vector3{0.0f, 1.0f, 1e-5f},
        Vector3{1e-3f, -1.0f, 0.0f},
        Vector3{0.0f, 0.0f, 1e-4f},
    };
    for (const Vector3& direction : directions) {
        SCOPED_TRACE(::testing::PrintToString(direction));
        const Quaternion q = LookRotation(direction);
        EXPECT_NEAR(std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z), 1.0f, 1e-5f);
        EXPECT_TRUE(VectorNear(q * Axis::Forward, Normalized(direction), 1e-4f));
        // Straight up or down there is no horizon to keep level, so nearly vertical directions are
        // checked only for unit length and for where forward points.
        const bool vertical = std::abs(Normalized(direction).y) > 0.999f;
        if (!vertical) {
            // Keeps the horizon level: right stays horizontal and up stays upward.
            EXPECT_NEAR((q * Axis::Right).y, 0.0f, 1e-5f);
            EXPECT_GT((q * Axis::Up).y, 0.0f);
        }
    }
}

TEST(QuaternionMath, LookRotationHonoursACustomUp) {
    // With right as the up direction, the view is rolled a quarter turn about the forward axis,
    // which itself stays in place.
    const Quaternion q = LookRotation(Axis::Forward, Axis::Right);
    EXPECT_TRUE(VectorNear(q * Axis::Forward, Axis::Forward));
    EXPECT_TRUE(VectorNear(q * Axis::Up, Axis::Right));
    // An up that leans toward forward still gives an up at right angles.
    const Quaternion leaning = LookRotation(Axis::Forward, Vector3{0.0f, 1.0f, 1.0f});
    // Only the part of the given up that is perpendicular to forward counts: (0, 1, 1) without its
    // z part is plain up.
    EXPECT_TRUE(VectorNear(leaning * Axis::Up, Axis::Up));
    EXPECT_TRUE(SameRotation(LookRotation(Axis::Right), Euler(0.0f, 90.0f, 0.0f)));
}

TEST(QuaternionMath, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // The opposite pairs are the hard ones, because their cross product is zero and names no axis
    // to turn about. Other pairs differ in length, which must not affect the turn.
    const std::vector<Case> cases{
        {Axis::Forward, Axis::Right},
        {Axis::Forward, Axis::Forward * 2.0f},
        {Axis::Forward, Axis::Back},
        {Axis::Up, Axis::Down},
        {Vector3{1.0f, 2.0f, 3.0f}, Vector3{-3.0f, 0.5f, 2.0f}},
        {Vector3{1.0f, 1.0f, 0.0f}, Vector3{-2.0f, -2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " -> " + ::testing::PrintToString(c.to));
        const Quaternion q = FromToRotation(c.from, c.to);
        EXPECT_TRUE(VectorNear(q * Normalized(c.from), Normalized(c.to), 1e-5f));
    }
    // A half turn away from a horizontal direction is a plain yaw.
    EXPECT_TRUE(VectorNear(FromToRotation(Axis::Forward, Axis::Back) * Axis::Up, Axis::Up));
    EXPECT_NEAR(Angle(FromToRotation(Axis::Forward, Vector3{1.0f, 0.0f, 1.0f}), Identity()), 45.0f,
                1e-4f);
}

TEST(QuaternionMath, AngleBetweenRotationsIsPreciseAndIgnoresSign) {
    const Quaternion yaw = Euler(0.0f, 40.0f, 0.0f);
    EXPECT_NEAR(Angle(Identity(), yaw), 40.0f, 1e-4f);
    EXPECT_NEAR(Angle(yaw, Identity()), 40.0f, 1e-4f);
    EXPECT_NEAR(Angle(Identity(), Euler(0.0f, 180.0f, 0.0f)), 180.0f, 1e-4f);
    // The angle is measured the short way round, so a yaw of 270 is 90 from the identity.
    EXPECT_NEAR(Angle(Identity(), Euler(0.0f, 270.0f, 0.0f)), 90.0f, 1e-3f);
    // Negating the four components gives the same rotation, so the distance is zero.
    EXPECT_NEAR(Angle(yaw, -yaw), 0.0f, 1e-4f);
    // The cosine of half this angle differs from 1 by about 4e-9, which a float cannot hold. An
    // arc cosine of the dot product would give 0 here.
    EXPECT_NEAR(Angle(Identity(), AngleAxis(0.01f, Axis::Right)), 0.01f, 1e-5f);
}

TEST(QuaternionMath, RotateTowardsStepsWithoutOvershootingAndLandsExactly) {
    struct Case {
        Quaternion from, to;
        float maxDegrees;
    };
    const std::vector<Case> cases{
        {Identity(), Euler(0.0f, 100.0f, 0.0f), 7.0f},
        {Euler(10.0f, 20.0f, 30.0f), Euler(-50.0f, 170.0f, 5.0f), 13.0f},
        {Identity(), Euler(0.0f, 180.0f, 0.0f), 45.0f},
        {Euler(0.0f, 350.0f, 0.0f), Euler(0.0f, 10.0f, 0.0f), 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " -> " + ::testing::PrintToString(c.to));
        Quaternion current = c.from;
        float remaining = Angle(current, c.to);
        int steps = 0;
        // The loop ends only on exact equality, so the last step has to return the target itself
        // and not something close to it. The limit of 100 turns a missed landing into a failure
        // instead of an endless loop; the first case needs 15 steps, 14 of 7 degrees and one of 2.
        while (current != c.to && steps < 100) {
            const Quaternion next = RotateTowards(current, c.to, c.maxDegrees);
            EXPECT_LE(Angle(current, next), c.maxDegrees + 1e-3f);
            const float nextRemaining = Angle(next, c.to);
            EXPECT_LT(nextRemaining, remaining);
            // Each step must use up its full allowance, except the last, which covers what is
            // left.
            EXPECT_NEAR(nextRemaining, std::max(remaining - c.maxDegrees, 0.0f), 1e-2f);
            current = next;
            remaining = nextRemaining;
            ++steps;
        }
        EXPECT_EQ(current, c.to);
        EXPECT_LT(steps, 100);
    }
    const Quaternion from = Euler(0.0f, 30.0f, 0.0f);
    EXPECT_EQ(RotateTowards(from, Identity(), 0.0f), from);
    // A zero or negative limit leaves the rotation untouched instead of turning it away from the
    // target.
    EXPECT_EQ(RotateTowards(from, Identity(), -5.0f), from);
    // Only 30 degrees remain, so a limit of 30.5 lands on the target.
    EXPECT_EQ(RotateTowards(from, Identity(), 30.5f), Identity());
}

TEST(QuaternionMath, SlerpClampsAndTakesTheShortArc) {
    const Quaternion a = Identity();
    const Quaternion b = Euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), Euler(0.0f, 45.0f, 0.0f), 1e-3f));
    // -b is the same rotation as b but lies on the far side for a plain blend of the components.
    // Without a change of sign the half way point would be a yaw of -135 instead of 45.
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), Euler(0.0f, 45.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2.0f), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Slerp(a, b, -1.0f), a, 1e-3f));
    // Unclamped, the turn goes on past the end: 1.5 * 90 = 135.
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 1.5f), Euler(0.0f, 135.0f, 0.0f), 1e-3f));
    // Equal ends have no angle between them, so the usual division by its sine has to be avoided.
    EXPECT_TRUE(SameRotation(Slerp(b, b, 0.3f), b, 1e-3f));
}

TEST(QuaternionMath, InverseUndoesTheRotation) {
    const Quaternion q = Euler(25.0f, -70.0f, 140.0f);
    const Vector3 v{1.0f, -2.0f, 0.5f};
    EXPECT_TRUE(VectorNear(Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(SameRotation(q * Inverse(q), Identity(), 1e-3f));
    // A scaled quaternion still inverts to the reverse turn.
    EXPECT_TRUE(SameRotation(Inverse(q * 3.0f), Inverse(q), 1e-3f));
}

TEST(QuaternionMath, DegenerateInputsNeverGiveNaN) {
    const Vector3 zero{0.0f};
    const Quaternion zeroRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // The inputs leave something undefined: an axis or direction of zero length, an up parallel to
    // the view, opposite directions, equal ends or a quaternion of zeros. The vector of length
    // 1e-30 is not zero, but its square is too small for a float and becomes 0.
    const std::vector<Quaternion> results{
        AngleAxis(45.0f, zero),
        LookRotation(zero),
        LookRotation(Axis::Up, Axis::Up),
        LookRotation(Axis::Down, Axis::Up),
        LookRotation(Axis::Forward, zero),
        LookRotation(Axis::Right * 1e-30f, Axis::Up),
        FromToRotation(zero, Axis::Up),
        FromToRotation(Axis::Up, zero),
        FromToRotation(Axis::Up, Axis::Up),
        FromToRotation(Axis::Right, Axis::Left),
        RotateTowards(Identity(), Identity(), 10.0f),
        RotateTowards(Identity(), Euler(0.0f, 180.0f, 0.0f), 10.0f),
        RotateTowards(zeroRotation, Identity(), 10.0f),
        Slerp(Identity(), Identity(), 0.5f),
        Slerp(Identity(), -Identity(), 0.5f),
        Slerp(zeroRotation, zeroRotation, 0.5f),
        Inverse(zeroRotation),
        Normalized(zeroRotation),
    };
    for (std::size_t i = 0; i < results.size(); ++i) {
        // The number printed on failure is the position in the list above, counted from 0.
        EXPECT_TRUE(AllFinite(results[i]))
            << "case " << i << ": " << ::testing::PrintToString(results[i]);
    }
    // These return a vector or a float, so they cannot join the list of quaternions and use the
    // other overloads of AllFinite.
    EXPECT_TRUE(AllFinite(EulerAngles(zeroRotation)));
    EXPECT_TRUE(AllFinite(Angle(zeroRotation, Identity())));
    EXPECT_TRUE(AllFinite(Angle(zeroRotation, zeroRotation)));
    // Being finite is not enough for these: with nothing to define a turn, the result is exactly
    // the identity, which leaves whatever it is applied to unchanged.
    EXPECT_EQ(AngleAxis(45.0f, zero), Identity());
    EXPECT_EQ(LookRotation(zero), Identity());
    EXPECT_EQ(FromToRotation(zero, Axis::Up), Identity());
    EXPECT_EQ(Inverse(zeroRotation), Identity());
}

}  // namespace
