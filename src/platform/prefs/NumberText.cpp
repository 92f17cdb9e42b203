#include "platform/prefs/NumberText.h"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// Room for any float in the shortest form, with sign and exponent.
constexpr std::size_t FloatTextCapacity = 32;

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string FormatInt(int value) {
    std::array<char, std::numeric_limits<int>::digits10 + 3> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string FormatFloat(float value) {
    // to_chars without a format gives the shortest round-trip text and already
    // writes integral values without a fraction.
    std::array<char, FloatTextCapacity> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return ParseWhole<float>(text);
    }
    // Only the separator changes; a text with both separators, or two commas,
    // then fails the whole-text check rather than being read as a prefix.
    std::string dotted(text);
    dotted[comma] = '.';
    return ParseWhole<float>(dotted);
}

}  // namespace platform
