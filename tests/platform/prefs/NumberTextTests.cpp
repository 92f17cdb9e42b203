/*
 * Checks the text form of ints and floats in both directions: the Format functions write it, and
 * the Parse functions read it back or return an empty optional for text they do not accept as a
 * whole. Floats are written with a dot but read with a dot or a comma, and must survive the round
 * trip bit for bit. The CommaLocale fixture repeats some of this under a process locale with a
 * decimal comma, because neither direction may depend on that setting.
 */
#include "platform/prefs/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::FormatFloat;
using platform::FormatInt;
using platform::ParseFloat;
using platform::ParseInt;

TEST(NumberText, IntTextRoundTripsAndRejectsAnythingButWholeDecimalText) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    const std::vector<std::pair<int, std::string>> written{
        {0, "0"}, {7, "7"}, {-42, "-42"}, {Max, "2147483647"}, {Min, "-2147483648"}};
    for (const auto& [value, text] : written) {
        EXPECT_EQ(FormatInt(value), text);
        EXPECT_EQ(ParseInt(text), value) << text;
    }
    // The last three lie outside the range of int, the first of them by just one; they must be
    // refused, not clamped or wrapped. The others show that a plus sign, spaces, separators and
    // trailing characters are refused too.
    for (const std::string_view bad : {"", "-", "+5", " 5", "5 ", "12a", "1.5", "1,5", "0x10",
                                       "2147483648", "-2147483649", "99999999999999999999"}) {
        EXPECT_EQ(ParseInt(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(NumberText, FloatTextIsShortestWithDotAndNoFractionForWholeValues) {
    // Negative zero keeps its sign, or it would read back as different bits. For 1e-7 the exponent
    // form is chosen because it is shorter than 0.0000001.
    const std::vector<std::pair<float, std::string>> written{
        {300.0f, "300"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {16777216.0f, "16777216"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::infinity(), "inf"}};
    for (const auto& [value, text] : written) {
        EXPECT_EQ(FormatFloat(value), text);
    }
}

TEST(NumberText, EveryFloatReadsBackBitForBit) {
    std::vector<float> samples{std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               -std::numeric_limits<float>::infinity()};
    // A stride through every bit pattern: both signs, subnormals, all exponents.
    for (std::uint64_t bits = 1; bits <= 0xFFFFFFFFu; bits += 65521) {
        // The counter has 64 bits because a 32-bit one could never exceed 0xFFFFFFFF and the loop
        // would not end. The odd stride gives about 65,500 samples and also varies the low bits of
        // the mantissa.
        samples.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    for (const float value : samples) {
        const std::string text = FormatFloat(value);
        const auto back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // NaN is unequal even to itself, and its exact bits are not demanded back, only that it is
        // still NaN.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(*back)) << text;
        } else {
            // Comparing bits tells 0 from -0, which == would treat as equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value))
                << text;
        }
    }
}

TEST(NumberText, FloatReadAcceptsEitherSeparatorAndRejectsOtherText) {
    const std::vector<std::pair<std::string_view, float>> read{
        {"300", 300.0f}, {"1.5", 1.5f},    {"1,5", 1.5f},    {"-0,25", -0.25f},
        {"0,1", 0.1f},   {"1e3", 1000.0f}, {"2,5e-1", 0.25f}};
    for (const auto& [text, value] : read) {
        EXPECT_EQ(ParseFloat(text), value) << text;
    }
    // More than one separator is refused, so a thousands separator is never mistaken for a decimal
    // one. "1e50" is beyond the largest float, about 3.4e38, and must fail instead of turning into
    // infinity.
    for (const std::string_view bad :
         {"", "abc", "-", "+1", " 1.5", "1.5 ", "1,5,0", "1.5,0", "1,000.5", "1e50", "12px"}) {
        EXPECT_EQ(ParseFloat(bad), std::nullopt) << '"' << bad << '"';
    }
}

// Restores the process locale when the test ends, pass or fail.
class CommaLocale : public testing::Test {
protected:
    void SetUp() override {
        // A null name only asks for the current locale. The answer is copied because later
        // setlocale calls may overwrite it, and it is taken first because TearDown runs even when
        // SetUp skips the test.
        _previous = std::setlocale(LC_ALL, nullptr);
        // The build compiles de_DE.UTF-8 into the test tree; installed locales serve too.
        setenv("LOCPATH", IRONROUTE_TEST_LOCALES, 0);
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "it_IT.UTF-8",
                                 "es_ES.UTF-8", "nl_NL.UTF-8", "pt_BR.UTF-8", "de_DE"}) {
            // An accepted name is not enough: the decimal point is checked as well, since with a
            // dot the test would pass without proving anything.
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::string_view(std::localeconv()->decimal_point) == ",") {
                return;
            }
        }
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, _previous.c_str()); }

private:
    std::string _previous;
};

TEST_F(CommaLocale, NumbersKeepTheirTextAndValue) {
    // Functions that follow the locale, such as printf, would write "1,5" here.
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    EXPECT_EQ(FormatFloat(-1234.75f), "-1234.75");
    EXPECT_EQ(ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(ParseFloat("1,5"), 1.5f);
    EXPECT_EQ(ParseFloat(FormatFloat(0.3f)), 0.3f);
    EXPECT_EQ(FormatInt(-1234567), "-1234567");
}

}  // namespace
