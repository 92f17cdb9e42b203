#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <limits>
#include <string>
#include <string_view>

#include <unistd.h>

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

// The window's sides, in pixels: from a size a phone layout still reads at to
// one past every common display in portrait (4096 x 4096 is 64 MB a frame
// buffer, where the 16384 SDL takes would be a gigabyte).
inline constexpr int SmallestWindowSide = 64;
inline constexpr int LargestWindowSide = 4096;

// Empty when a PNG can be written at `text` once the run ends: its folder is
// there and writable, and it is not a folder itself. Checked before the run,
// so a long run never ends on a picture it cannot keep.
inline std::string ScreenshotPathProblem(const std::string& text) {
    if (text.empty()) {
        return "expected a file path, not an empty text";
    }
    const std::filesystem::path file = std::filesystem::absolute(text);
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return "'" + text + "' is a folder; give a file such as '" + (file / "shot.png").string() + "'";
    }
    const std::filesystem::path folder = file.parent_path();
    if (!std::filesystem::is_directory(folder, error)) {
        return "the folder '" + folder.string() + "' for the screenshot does not exist";
    }
    if (access(folder.c_str(), W_OK) != 0 || (std::filesystem::exists(file, error) && access(file.c_str(), W_OK) != 0)) {
        return "the screenshot '" + file.string() + "' cannot be written here (no permission)";
    }
    return {};
}

}  // namespace app
