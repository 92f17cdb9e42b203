#pragma once

#include "platform/content/ContentIssue.h"

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace platform {
class ContentLibrary;
}

namespace app {

// Every problem of the pack: each catalogued scene, template and config built
// through its schema, and each sound recipe read as the synthesiser reads it.
// The game runs this before it starts, `validate` prints it.
std::vector<platform::ContentIssue> FindContentProblems(platform::ContentLibrary& library);

// `ironroute validate`: loads every catalogued file of the content pack at
// `root`, writes each problem as "file: /json/pointer: message" to `errors`
// and returns 1, or writes a one-line summary to `out` and returns 0.
int RunValidate(const std::filesystem::path& root, std::ostream& out, std::ostream& errors);

}  // namespace app
