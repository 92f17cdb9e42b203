/*
 * Checks the numeric helpers: range mapping, interpolation and integer-to-text conversion. Remap
 * is held to its output bounds while Lerp and InverseLerp must extrapolate, so the two groups are
 * tested with inputs outside their ranges. The text conversion is compared with std::to_string and
 * then measured with an allocation counter, which requires the shared table of cached texts to be
 * built beforehand.
 */
#include "game/Extensions.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Implementations::Game::Extensions;

TEST(Extensions, RemapMapsOntoTheOutputRangeAndClampsToIt) {
    struct Case {
        float value, inputMin, inputMax, outputMin, outputMax, expected;
    };
    // For example, 75 in 50 to 100 is (75 - 50) / 50 = 0.5 of the way, giving 0.5 in 0 to 1; 25
    // would be at -0.5 and is held at 0.
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f, 0.0f, 0.75f, 0.375f},
        {2.0f, 0.0f, 1.0f, 0.0f, 0.75f, 0.75f},    // above the input range: upper bound
        {-1.0f, 0.0f, 1.0f, 0.0f, 0.75f, 0.0f},    // below it: lower bound
        {75.0f, 50.0f, 100.0f, 0.0f, 1.0f, 0.5f},  // the upper half of a heat range
        {25.0f, 50.0f, 100.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(
            Extensions::Remap(c.value, c.inputMin, c.inputMax, c.outputMin, c.outputMax),
            c.expected)
            << "Remap(" << c.value << ", " << c.inputMin << ", " << c.inputMax << ", "
            << c.outputMin << ", " << c.outputMax << ")";
    }
}

TEST(Extensions, LerpAndInverseLerpDoNotClamp) {
    // 2 + (4 - 2) * 1.5 = 5, past the upper end.
    EXPECT_FLOAT_EQ(Extensions::Lerp(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Extensions::Lerp(2.0f, 4.0f, -0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Extensions::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    // The reverse of the first Lerp above: (5 - 2) / (4 - 2) = 1.5.
    EXPECT_FLOAT_EQ(Extensions::InverseLerp(2.0f, 4.0f, 5.0f), 1.5f);
    EXPECT_FLOAT_EQ(Extensions::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
}

TEST(Extensions, GetStringGivesTheDecimalTextOfAnyValue) {
    // 999 and 1000 sit on either side of the last cached value; the negatives must not be used as
    // table indexes.
    for (const int value : {0, 7, 999, 1000, 123456, -5, -1}) {
        EXPECT_EQ(Extensions::GetString(value), std::to_string(value));
    }
    const auto& cached = Extensions::ThousandInts();
    for (std::size_t i = 0; i < cached.size(); ++i) {
        ASSERT_EQ(cached[i], std::to_string(i));
    }
}

TEST(Extensions, GetStringAllocatesNothingForTheCachedValues) {
    Extensions::ThousandInts();  // built on first use, outside the measured part
    std::size_t characters = 0;
    const std::uint64_t before = game_testing::AllocationCount();
    for (int value = 0; value < 1000; ++value) {
        characters += Extensions::GetString(value).size();
    }
    const std::uint64_t allocations = game_testing::AllocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    // Ten one-digit, ninety two-digit and nine hundred three-digit texts make 2890 characters,
    // which also proves that the loop really produced its strings.
    EXPECT_EQ(characters, 10u + 90u * 2 + 900u * 3);

    // The counter is live: a text too long for the small buffer is counted.
    const std::uint64_t beforeLong = game_testing::AllocationCount();
    // Without this check, a counter stuck at one value would let the zero above pass.
    const std::string longText(100, 'x');
    EXPECT_GT(game_testing::AllocationCount(), beforeLong);
    EXPECT_EQ(longText.size(), 100u);
}

}  // namespace
