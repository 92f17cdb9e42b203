#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testing_support {

// Window tests run the game under a virtual X display (xvfb-run, which
// scripts/setup installs); without one they skip.
inline bool HaveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Where xvfb-run starts looking for a free display number. Window tests run
// side by side under CTest, and two xvfb-run started at the same moment from
// the same number can both pick it and one fails to start: each test process
// starts from a number of its own.
inline int FirstDisplayNumber() { return 100 + static_cast<int>(getpid() % 20000); }

// `command` as a shell line run under a virtual display of `screen`
// ("1280x720x24"). Under a sanitizer build the display's own libraries (X11,
// D-Bus, the software GL driver) keep a few blocks to the end of the process;
// those leaks are not the game's and are suppressed.
inline std::string UnderVirtualDisplay(const std::string& screen, const std::string& command) {
    const std::filesystem::path suppressions = std::filesystem::path(IRONROUTE_TESTS_DIR) / "support" / "window.lsan.supp";
    return "LSAN_OPTIONS=\"$LSAN_OPTIONS:suppressions=" + suppressions.string() + "\" xvfb-run -a -n " +
           std::to_string(FirstDisplayNumber()) + " -s '-screen 0 " +
           screen + "' " + command;
}

}  // namespace testing_support
