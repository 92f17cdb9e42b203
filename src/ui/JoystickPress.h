#pragma once

namespace Implementations::UI {

// The aim joystick's global pressed flag: true while a finger holds the
// joystick, which lets the machine gun fire. The joystick sets it; the
// in-level display only ever clears it when the level ends, so a finger still
// down at the result cannot keep the gun going into the next level.
struct JoystickPress {
    static inline bool Pressed = false;
};

}  // namespace Implementations::UI
