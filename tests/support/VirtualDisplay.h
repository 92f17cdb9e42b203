#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

// Window tests run the game under a virtual X display (xvfb-run, which
// scripts/setup installs); without one they skip.
inline bool HaveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// `command` as a shell line run under a virtual display of `screen`
// ("1280x720x24"). Under a sanitizer build the display's own libraries (X11,
// D-Bus, the software GL driver) keep a few blocks to the end of the process;
// those leaks are not the game's and are suppressed.
inline std::string UnderVirtualDisplay(const std::string& screen, const std::string& command) {
    const std::filesystem::path suppressions = std::filesystem::path(IRONROUTE_TESTS_DIR) / "support" / "window.lsan.supp";
    return "LSAN_OPTIONS=\"$LSAN_OPTIONS:suppressions=" + suppressions.string() + "\" xvfb-run -a -s '-screen 0 " +
           screen + "' " + command;
}

}  // namespace testing_support
