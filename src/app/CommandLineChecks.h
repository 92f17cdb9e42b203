#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace app {

// The largest count the command line takes: anything past it is a typo, not a
// plan, and stays clear of the unsigned wrap-around.
inline constexpr std::uint64_t LargestCount = std::numeric_limits<std::int64_t>::max();

// Empty when `text` is a whole number from `minimum` to `maximum` (at most
// LargestCount) written in plain decimal digits; otherwise a short message for
// the player. A sign, spaces, a fraction or an exponent are refused, so "-1"
// never wraps around.
inline std::string WholeNumberProblem(std::string_view text, std::uint64_t minimum,
                                      std::uint64_t maximum = LargestCount) {
    maximum = std::min(maximum, LargestCount);
    const std::string wanted = minimum == 0 ? "a whole number, 0 or more" : "a whole number, 1 or more";
    const auto refuse = [&] { return "expected " + wanted + ", not \"" + std::string(text.substr(0, 40)) + "\""; };
    if (text.empty() || text.size() > 19) {
        return text.size() > 19 && text.find_first_not_of("0123456789") == std::string_view::npos
                   ? "expected at most " + std::to_string(maximum)
                   : refuse();
    }
    std::uint64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return refuse();
        }
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    if (value > maximum) {
        return "expected at most " + std::to_string(maximum);
    }
    return value < minimum ? refuse() : std::string();
}

}  // namespace app
