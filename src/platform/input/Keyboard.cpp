#include "platform/input/Keyboard.h"

#include <SDL.h>

#include <array>
#include <cstddef>

namespace platform {
namespace {

constexpr std::size_t KeyCount = 2;

std::array<bool, KeyCount>& Held() {
    static std::array<bool, KeyCount> held{};
    return held;
}

SDL_Scancode ScancodeOf(KeyCode key) {
    switch (key) {
        case KeyCode::F2: return SDL_SCANCODE_F2;
        case KeyCode::Escape: return SDL_SCANCODE_ESCAPE;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// The device's state: SDL keeps it up to date as the frontend pumps events,
// and leaves it all released when no window was ever opened.
bool DeviceHolds(KeyCode key) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    const SDL_Scancode code = ScancodeOf(key);
    return state != nullptr && code > 0 && code < count && state[code] != 0;
}

}  // namespace

bool Keyboard::IsHeld(KeyCode key) { return Held()[static_cast<std::size_t>(key)] || DeviceHolds(key); }

void Keyboard::SetHeld(KeyCode key, bool held) { Held()[static_cast<std::size_t>(key)] = held; }

void Keyboard::ReleaseAll() { Held().fill(false); }

}  // namespace platform
