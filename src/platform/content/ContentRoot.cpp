/*
 * Finds the content folder by testing paths for a regular file named catalog.json. A folder from
 * the command line is the sole candidate, so a wrong one throws instead of falling back to another
 * pack; otherwise the first match in the order of Candidates wins.
 */
#include "platform/content/ContentRoot.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace {

bool HoldsCatalog(const std::filesystem::path& folder) {
    // Passing an error_code makes a path that cannot be examined count as having no catalogue,
    // where the other overload would throw.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "catalog.json", error);
}

std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executable) {
    // For /opt/game/bin/run the places are /opt/game/bin/content and then
    // /opt/game/share/ironroute/content.
    const std::filesystem::path binaryFolder = executable.parent_path();
    // Lexically, so the shared folder is found from the install prefix even when
    // the binary's own folder is reached through a path that does not exist yet.
    std::vector<std::filesystem::path> candidates = {
        (binaryFolder / "content").lexically_normal(),
        (binaryFolder / ".." / "share" / "ironroute" / "content").lexically_normal()};
#ifdef IRONROUTE_SOURCE_CONTENT_DIR
    candidates.emplace_back(IRONROUTE_SOURCE_CONTENT_DIR);
#endif
    return candidates;
}

}  // namespace

std::filesystem::path FindContentRoot(const std::optional<std::filesystem::path>& fromCommandLine,
                                      const std::filesystem::path& executable) {
    if (fromCommandLine) {
        if (!HoldsCatalog(*fromCommandLine)) {
            throw std::runtime_error("--content " + fromCommandLine->string() +
                                     " is not a content folder: it has no catalog.json");
        }
        return *fromCommandLine;
    }
    std::string tried;
    for (const auto& candidate : Candidates(executable)) {
        if (HoldsCatalog(candidate)) {
            return candidate;
        }
        tried += "\n  " + candidate.string();
    }
    throw std::runtime_error("no content folder (with a catalog.json) found; pass --content DIR. Looked in:" + tried);
}

}  // namespace platform
