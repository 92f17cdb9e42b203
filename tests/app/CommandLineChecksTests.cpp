/*
 * Checks the validator for whole-number arguments, which answers with an empty string for a good
 * value and with a short message for a bad one.
 */
#include "app/CommandLineChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineChecks, CountsArePlainWholeNumbersWithinRange) {
    struct Case {
        const char* text;
        std::uint64_t minimum;
        bool accepted;
    };
    // The upper bound is 2^63 - 1: 9223372036854775807 passes and the next number fails. The last
    // case is 2^64, one more than 64 unsigned bits can hold.
    const Case cases[] = {
        {"1", 1, true},
        {"600", 1, true},
        {"0", 0, true},
        {"9223372036854775807", 1, true},
        {"0", 1, false},
        {"-1", 1, false},  // would wrap to 18446744073709551615
        {"-1", 0, false},
        {"+5", 1, false},
        {"", 1, false},
        {" 5", 1, false},
        {"5x", 1, false},
        {"1e3", 1, false},
        {"2.5", 1, false},
        {"9223372036854775808", 1, false},
        {"18446744073709551616", 1, false},
    };
    for (const Case& c : cases) {
        const std::string problem = app::WholeNumberProblem(c.text, c.minimum);
        EXPECT_EQ(problem.empty(), c.accepted) << '"' << c.text << "\": " << problem;
        // Keeps the messages short whatever the input was.
        EXPECT_LT(problem.size(), 80u) << problem;
    }
    // Three hundred digits overflow any 64-bit type, yet the answer must be the ordinary range
    // message.
    const std::string huge(300, '9');
    EXPECT_EQ(app::WholeNumberProblem(huge, 1), "expected at most 9223372036854775807");
    // The optional third argument lowers the maximum, and that maximum is itself allowed, as the
    // next line shows.
    EXPECT_EQ(app::WholeNumberProblem("2147483648", 1, 2147483647), "expected at most 2147483647");
    EXPECT_EQ(app::WholeNumberProblem("2147483647", 1, 2147483647), "");
}

}  // namespace
