#pragma once

#include "platform/math/MathTypes.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A bad input script: the message names the file, the JSON path and what is wrong.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One timed pointer action of an input script.
struct InputAction {
    enum class Kind { Down, Move, Up, Click, Hold, Release };

    double atMs = 0;  // unscaled milliseconds from the start of the run
    Kind kind = Kind::Down;
    Vector2 position{0.0f, 0.0f};  // Down, Move, Up, Hold
    std::string objectName;        // Click: the object whose button is clicked
    int pointerId = 0;
};

// A list of timed pointer actions, read from JSON:
//   { "actions": [ { "atMs": 1000, "down": [x, y] }, { "atMs": 1100, "move": [x, y] },
//                  { "atMs": 1200, "up": [x, y] }, { "atMs": 2000, "click": "Name" },
//                  { "atMs": 3000, "hold": [x, y] }, { "atMs": 3500, "release": true },
//                  { "atMs": 4000, "drag": {"from": [x, y], "to": [x, y], "frames": 30}} ] }
// Each action has "atMs", exactly one of the verbs and optionally "pointer"
// (an id, 0 unless given). Positions are screen pixels from the bottom-left.
// A drag presses at "from" and moves once a frame (60 per second) along the
// line to "to", staying pressed; "release" or "up" lifts it. Actions are kept
// in time order; ties keep the file's order.
class InputScript {
public:
    InputScript() = default;
    explicit InputScript(std::vector<InputAction> actions);

    // Throws InputScriptError naming `sourceName` for malformed or invalid scripts.
    static InputScript Parse(std::string_view json, const std::string& sourceName = "input script");
    static InputScript Load(const std::filesystem::path& file);

    const std::vector<InputAction>& Actions() const { return _actions; }

private:
    std::vector<InputAction> _actions;
};

}  // namespace platform
