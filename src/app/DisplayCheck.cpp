#include "app/DisplayCheck.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> WhyNoDisplay() {
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    // With only an X display named, only X is asked: SDL would otherwise go
    // on to Wayland (which prints its own complaint about XDG_RUNTIME_DIR)
    // and end on a driver that draws nowhere, hiding why.
    const bool onlyX = IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER");
    if (onlyX) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // A display that is still coming up (a virtual one started a moment ago,
    // with others starting beside it) can refuse its first connections: it
    // is asked again for up to a second before it counts as unopenable.
    int tries = onlyX ? 10 : 1;
    while (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 && --tries > 0) {
        SDL_Delay(100);
    }
    if (tries == 0) {
        if (onlyX) {
            return std::string("the display DISPLAY=\"") + std::getenv("DISPLAY") + "\" cannot be opened (" +
                   SDL_GetError() + ")";
        }
        return std::string("no display to open a window on: ") + SDL_GetError();
    }
    const char* picked = SDL_GetCurrentVideoDriver();
    const std::string driver = picked != nullptr ? picked : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    constexpr std::array<std::string_view, 2> Invisible{"offscreen", "dummy"};
    for (const std::string_view invisible : Invisible) {
        if (driver == invisible) {
            return "SDL's video driver \"" + driver + "\" shows no window";
        }
    }
    return std::nullopt;
}

}  // namespace app
