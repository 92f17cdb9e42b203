#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// Where the content pack is: the command line's `--content DIR` when given;
// else `content/` beside the binary, or `../share/ironroute/content` from it
// (an installed game); else the source tree's `content/` (a developer build).
// A folder counts when it holds catalog.json. Throws std::runtime_error naming
// the places it looked when none does.
std::filesystem::path FindContentRoot(const std::optional<std::filesystem::path>& fromCommandLine,
                                      const std::filesystem::path& executable);

}  // namespace platform
