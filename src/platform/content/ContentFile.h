#pragma once

#include "platform/content/ContentJson.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Parses one content file's text; throws ContentError (naming `file`) for malformed JSON.
Json ParseContent(std::string_view file, std::string_view text);

// Reads and parses a content file; throws ContentError when it cannot be read or parsed.
Json ReadContent(const std::filesystem::path& path, std::string_view file);

}  // namespace platform
