#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// `ironroute validate`: loads every catalogued file of the content pack at
// `root`, writes each problem as "file: /json/pointer: message" to `errors`
// and returns 1, or writes a one-line summary to `out` and returns 0.
int RunValidate(const std::filesystem::path& root, std::ostream& out, std::ostream& errors);

}  // namespace app
