#pragma once

namespace platform {

// The keys the game and its debug tools read.
enum class KeyCode { F2, Escape };

// The keyboard as game code reads it: whether a key is held at this moment.
// In a window that is the device's state as of the frontend's last event
// pump; without a window the device never reports a key. Scripted runs and
// tests hold keys themselves, on top of the device.
class Keyboard {
public:
    static bool IsHeld(KeyCode key);
    // Holds (or lets go of) a key as if it were pressed on the device.
    static void SetHeld(KeyCode key, bool held);
    // Lets go of every key held through SetHeld.
    static void ReleaseAll();
};

}  // namespace platform
