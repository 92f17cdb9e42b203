#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// Writes RGBA pixels (rows top to bottom) as a PNG; false when it cannot.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace platform
