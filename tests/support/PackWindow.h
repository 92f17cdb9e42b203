#pragma once

#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <fstream>
#include <string>

namespace testing_support {

// The shell line that runs the game on the shipped pack from a fresh store, in
// a 720 x 1280 window under a virtual display, for `frames` frames, and writes
// the last one to shot.png in `folder` and the game's log to log.txt. With an
// `input` script (written to input.json), the game plays it.
inline std::string PackWindowCommand(const TempFolder& folder, int frames, const std::string& input = "") {
    std::string inputOption;
    if (!input.empty()) {
        std::ofstream(folder / "input.json") << input;
        inputOption = " --input '" + (folder / "input.json").string() + "'";
    }
    return UnderVirtualDisplay("1280x1440x24", "'" + std::string(IRONROUTE_GAME) + "'") + " --content '" +
           IRONROUTE_SOURCE_CONTENT_DIR + "' --fresh --prefs '" + (folder / "prefs.db").string() + "'" +
           inputOption + " --frames " + std::to_string(frames) + " --window 720x1280 --screenshot '" +
           (folder / "shot.png").string() + "' > '" + (folder / "log.txt").string() + "' 2>&1";
}

}  // namespace testing_support
