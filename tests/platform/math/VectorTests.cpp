/*
 * Checks the free vector functions on Vector2 and Vector3 with hand-worked inputs, most of them
 * chosen at an edge: zero length, opposite directions, or a factor out of range. VectorNear is
 * used where rounding may creep in, while EXPECT_EQ marks results that must match exactly, such as
 * landing on a target or returning an input unchanged. The last test sweeps the functions that
 * divide by a length and asks only that nothing becomes NaN or infinite. The tests share no state
 * and can run in any order.
 */
#include "platform/math/Vector.h"

#include "MathAssertions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;
using math_testing::AllFinite;
using math_testing::VectorNear;

TEST(Vector, NormalizedGivesUnitLengthOrZeroForZero) {
    // The length is sqrt(9 + 16) = 5, so the result is 3/5 and 4/5.
    EXPECT_TRUE(VectorNear(Normalized(Vector3{3.0f, 0.0f, 4.0f}), Vector3{0.6f, 0.0f, 0.8f}));
    EXPECT_TRUE(VectorNear(Normalized(Vector2{0.0f, -2.0f}), Vector2{0.0f, -1.0f}));
    EXPECT_EQ(Normalized(Vector3{0.0f}), Vector3{0.0f});
    // The square of 1e-30 is below the smallest float, so a squared length comes out as 0 although
    // the vector is not zero. Such a vector has to normalize to exact zero too.
    EXPECT_EQ(Normalized(Vector3{1e-30f, 0.0f, 0.0f}), Vector3{0.0f});
    EXPECT_EQ(Normalized(Vector2{0.0f}), Vector2{0.0f});
}

TEST(Vector, MoveTowardsNeverOvershootsAndLandsExactly) {
    const Vector3 target{0.1f, 0.2f, 0.3f};
    Vector3 current{5.0f, -3.0f, 2.0f};
    float previousDistance = Distance(current, target);
    int steps = 0;
    // The start is about 6.09 from the target, so steps of 0.7 need 9 rounds. The cap of 100 turns
    // a step that never lands into a failed test instead of an endless loop.
    while (current != target && steps < 100) {
        current = MoveTowards(current, target, 0.7f);
        const float distance = Distance(current, target);
        EXPECT_LT(distance, previousDistance);
        previousDistance = distance;
        ++steps;
    }
    EXPECT_EQ(current, target);
    EXPECT_LT(steps, 100);

    // Already at the target with a zero step, the remaining distance is 0 and must not be divided
    // by.
    EXPECT_EQ(MoveTowards(Vector3{1.0f}, Vector3{1.0f}, 0.0f), Vector3{1.0f});
    // A negative step must stay put, not back away from the target.
    EXPECT_EQ(MoveTowards(Vector3{0.0f}, Vector3{4.0f, 0.0f, 0.0f}, -1.0f), Vector3{0.0f});
    EXPECT_TRUE(
        VectorNear(MoveTowards(Vector2{0.0f}, Vector2{0.0f, 10.0f}, 2.0f), Vector2{0.0f, 2.0f}));
}

TEST(Vector, ProjectOnPlaneRemovesTheNormalPartAndIgnoresAZeroNormal) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(VectorNear(ProjectOnPlane(v, Axis::Up), Vector3{1.0f, 0.0f, 3.0f}));
    // Neither the length nor the sign of the normal matters: the dot product is -10 and the
    // squared length 25, so -0.4 times the normal, which is (0, 2, 0), is taken away.
    EXPECT_TRUE(
        VectorNear(ProjectOnPlane(v, Vector3{0.0f, -5.0f, 0.0f}), Vector3{1.0f, 0.0f, 3.0f}));
    EXPECT_EQ(ProjectOnPlane(v, Vector3{0.0f}), v);
}

TEST(Vector, AngleIsInDegreesAndPreciseAtBothEnds) {
    struct Case {
        Vector3 a, b;
        float expected;
        float tolerance;
    };
    // Scaled axes show that length has no influence. In the 0.001 degree case the cosine is about
    // 1 - 1.5e-10, which a float rounds to 1. The zero vector cases have a tolerance of 0, so they
    // must give exactly 0 whichever side is zero.
    const std::vector<Case> cases{
        {Axis::Forward, Axis::Right, 90.0f, 1e-4f},
        {Axis::Forward, Axis::Back * 3.0f, 180.0f, 1e-4f},
        {Axis::Up * 2.0f, Axis::Up, 0.0f, 1e-4f},
        {Vector3{1.0f, 1.0f, 0.0f}, Axis::Right, 45.0f, 1e-4f},
        // 0.001 degree apart: acos of a dot product would read 0 here.
        {Axis::Forward, Vector3{0.0000174533f, 0.0f, 1.0f}, 0.001f, 1e-5f},
        {Vector3{0.0f}, Axis::Right, 0.0f, 0.0f},
        {Axis::Right, Vector3{0.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Angle(c.a, c.b), c.expected, c.tolerance)
            << ::testing::PrintToString(c.a) << " vs " << ::testing::PrintToString(c.b);
    }
    // The second vector lies 45 degrees past the y axis: 90 + 45 = 135.
    EXPECT_NEAR(Angle(Vector2{1.0f, 0.0f}, Vector2{-1.0f, 1.0f}), 135.0f, 1e-4f);
}

TEST(Vector, SignedAngleIsPositiveForTurningRightAboutUp) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    // Reversing either the turn or the axis flips the sign. A zero axis gives no side to judge by,
    // and the angle then stays positive.
    const std::vector<Case> cases{
        {Axis::Forward, Axis::Right, Axis::Up, 90.0f},
        {Axis::Forward, Axis::Left, Axis::Up, -90.0f},
        {Axis::Forward, Axis::Right, Axis::Down, -90.0f},
        {Axis::Right, Axis::Back, Axis::Up, 90.0f},
        {Axis::Forward, Vector3{1.0f, 0.0f, -1.0f}, Axis::Up, 135.0f},
        // Right turns toward up about forward.
        {Axis::Right, Axis::Up, Axis::Forward, 90.0f},
        {Axis::Forward, Axis::Right, Vector3{0.0f}, 90.0f},
        {Axis::Forward, Axis::Forward, Axis::Up, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f)
            << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to)
            << " about " << ::testing::PrintToString(c.axis);
    }
}

TEST(Vector, LerpClampsTAndLandsOnTheEndExactly) {
    const Vector3 a{0.1f, -0.3f, 7.0f};
    const Vector3 b{0.7f, 0.9f, -1.3f};
    // Computing a + (b - a) * 1 in floats can miss b by a rounding error, so exact equality is a
    // real demand here.
    EXPECT_EQ(Lerp(a, b, 1.0f), b);
    EXPECT_EQ(Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Lerp(a, b, -1.0f), a);
    EXPECT_TRUE(VectorNear(Lerp(Vector2{0.0f}, Vector2{2.0f, 4.0f}, 0.25f), Vector2{0.5f, 1.0f}));
    EXPECT_TRUE(VectorNear(LerpUnclamped(Vector3{0.0f}, Vector3{2.0f}, 1.5f), Vector3{3.0f}));
}

TEST(Vector, ClampMagnitudeShortensOnlyLongVectors) {
    // The length is 5 and the limit 2.5, so each component is halved.
    EXPECT_TRUE(
        VectorNear(ClampMagnitude(Vector3{0.0f, 3.0f, 4.0f}, 2.5f), Vector3{0.0f, 1.5f, 2.0f}));
    // The length 0.5 is under the limit, so the vector must come back unchanged, without a rescale
    // that could round it.
    EXPECT_EQ(ClampMagnitude(Vector3{0.0f, 0.3f, 0.4f}, 2.5f), (Vector3{0.0f, 0.3f, 0.4f}));
    // A negative limit acts like 0; scaling by it would turn the vector around.
    EXPECT_EQ(ClampMagnitude(Vector3{1.0f}, -1.0f), Vector3{0.0f});
    EXPECT_EQ(ClampMagnitude(Vector3{0.0f}, 0.0f), Vector3{0.0f});
    EXPECT_TRUE(VectorNear(ClampMagnitude(Vector2{-6.0f, 8.0f}, 5.0f), Vector2{-3.0f, 4.0f}));
}

TEST(Vector, ZeroAndParallelInputsNeverGiveNaN) {
    const Vector3 zero{0.0f};
    // No component is zero, yet every square underflows to 0, so a test for zero components alone
    // would let this one through to a division.
    const Vector3 tiny{1e-30f, -1e-30f, 1e-30f};
    for (const Vector3& degenerate : {zero, tiny}) {
        SCOPED_TRACE(::testing::PrintToString(degenerate));
        EXPECT_TRUE(AllFinite(Normalized(degenerate)));
        EXPECT_TRUE(AllFinite(MoveTowards(degenerate, degenerate, 1.0f)));
        EXPECT_TRUE(AllFinite(MoveTowards(degenerate, zero, 0.0f)));
        EXPECT_TRUE(AllFinite(ProjectOnPlane(Axis::Up, degenerate)));
        EXPECT_TRUE(AllFinite(ProjectOnPlane(degenerate, degenerate)));
        EXPECT_TRUE(AllFinite(Angle(degenerate, Axis::Up)));
        EXPECT_TRUE(AllFinite(Angle(degenerate, degenerate)));
        EXPECT_TRUE(AllFinite(SignedAngle(degenerate, Axis::Up, degenerate)));
        EXPECT_TRUE(AllFinite(SignedAngle(Axis::Up, Axis::Up, Axis::Up)));
        EXPECT_TRUE(AllFinite(ClampMagnitude(degenerate, 0.0f)));
        EXPECT_TRUE(AllFinite(Normalized(Vector2{degenerate})));
        EXPECT_TRUE(AllFinite(Angle(Vector2{degenerate}, Vector2{degenerate})));
        EXPECT_TRUE(AllFinite(ClampMagnitude(Vector2{degenerate}, 0.0f)));
    }
    // Exactly opposite vectors have a zero cross product, as parallel ones do.
    EXPECT_TRUE(AllFinite(Angle(Axis::Up, Axis::Down)));
}

}  // namespace
