#pragma once

#include <optional>
#include <string>

namespace app {

// Why a game window would show nothing here, or nullopt when a display is
// there to open one on. Without DISPLAY and WAYLAND_DISPLAY there is none, and
// SDL is not asked (its probes print to the terminal). With DISPLAY alone, only
// SDL's X driver is tried, so a display that cannot be opened is named as the
// reason. Otherwise SDL's video
// subsystem is started once to see which driver it picks: "offscreen" and
// "dummy" draw nowhere, so a window there would run unseen in real time.
std::optional<std::string> WhyNoDisplay();

}  // namespace app
