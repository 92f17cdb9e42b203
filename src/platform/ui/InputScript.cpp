/*
 * Turns a JSON script into a time-ordered list of pointer actions, or throws InputScriptError at
 * the first thing it rejects. Load reads a file and passes its text to Parse, which checks the
 * root object and gives each list entry to one of two readers. DragReader takes objects with a
 * "drag" key and appends a run of actions; ActionReader takes the rest and returns one action
 * each. A drag can reach past the time of later entries, so the InputScript constructor sorts the
 * finished list.
 */
#include "platform/ui/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

namespace platform {
namespace {

using Json = nlohmann::json;

// "drag" is absent because Parse sends those entries to DragReader. A verb added here needs a
// matching case in ReadArgument, or it is read as taking a position.
constexpr std::array<std::pair<std::string_view, InputAction::Kind>, 6> Verbs{{
    {"down", InputAction::Kind::Down},
    {"move", InputAction::Kind::Move},
    {"up", InputAction::Kind::Up},
    {"click", InputAction::Kind::Click},
    {"hold", InputAction::Kind::Hold},
    {"release", InputAction::Kind::Release},
}};

// Reads one entry that stands for one action. A reader is built per entry so that errors can point
// at it: source "a.json" and index 2 give messages starting "a.json: /actions/2".
class ActionReader {
public:
    ActionReader(const std::string& source, std::size_t index)
        : _where(source + ": /actions/" + std::to_string(index)) {}

    InputAction Read(const Json& entry) const {
        if (!entry.is_object()) {
            Fail("", "expected an object");
        }
        InputAction action;
        // Both are read ahead of the loop, which then skips their keys, so a missing time is
        // reported before an unknown field or a bad verb.
        action.atMs = ReadTime(entry);
        action.pointerId = ReadPointer(entry);
        bool hasVerb = false;
        for (const auto& [key, value] : entry.items()) {
            if (key == "atMs" || key == "pointer") {
                continue;
            }
            const auto verb = std::find_if(Verbs.begin(), Verbs.end(),
                                           [&](const auto& known) { return known.first == key; });
            if (verb == Verbs.end()) {
                Fail("", "unknown field \"" + key + "\"");
            }
            // Reached with two different verbs, such as "down" and "up" in one entry. The parsed
            // object holds each key once, so a repeated key does not trigger it.
            if (hasVerb) {
                Fail("", "an action has exactly one of down, move, up, click, hold, release");
            }
            hasVerb = true;
            // The kind must be set first, since ReadArgument picks its check by it.
            action.kind = verb->second;
            ReadArgument(action, key, value);
        }
        if (!hasVerb) {
            Fail("", "an action needs one of down, move, up, click, hold, release");
        }
        return action;
    }

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw InputScriptError(_where + (field.empty() ? "" : "/" + field) + ": " + what);
    }

    double ReadTime(const Json& entry) const {
        const auto found = entry.find("atMs");
        if (found == entry.end()) {
            Fail("", "missing \"atMs\"");
        }
        if (!found->is_number() || found->get<double>() < 0) {
            Fail("atMs", "expected a number of milliseconds, at least 0");
        }
        return found->get<double>();
    }

    int ReadPointer(const Json& entry) const {
        const auto found = entry.find("pointer");
        if (found == entry.end()) {
            return 0;
        }
        // The range is tested on the JSON value before the conversion to int, so a huge number
        // cannot wrap into range. A value written as 1.0 is parsed as a float and refused.
        if (!found->is_number_integer() || *found < 0 || *found > 1000) {
            Fail("pointer", "expected a whole number from 0 to 1000");
        }
        return found->get<int>();
    }

    void ReadArgument(InputAction& action, const std::string& key, const Json& value) const {
        switch (action.kind) {
        case InputAction::Kind::Click:
            if (!value.is_string() || value.get<std::string>().empty()) {
                Fail(key, "expected the name of an object");
            }
            action.objectName = value.get<std::string>();
            return;
        case InputAction::Kind::Release:
            // Only the JSON boolean passes; 1 and "true" are different types and fail.
            if (value != Json(true)) {
                Fail(key, "expected true");
            }
            return;
        default:
            // Down, move, up and hold share this case. The size is tested before the elements are
            // read, because indexing a const array past its end is undefined.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                Fail(key, "expected a screen position [x, y]");
            }
            action.position = Vector2(value[0].get<float>(), value[1].get<float>());
        }
    }

    std::string _where;
};

// A drag from one point to another over a number of frames, as a finger
// draws it: pressed at "from" at atMs, then one move per frame (at 60 frames
// per second, the first with the press) along the straight line, ending on
// "to" and still pressed.
class DragReader {
public:
    static constexpr double FrameMs = 1000.0 / 60.0;

    DragReader(const std::string& source, std::size_t index)
        : _where(source + ": /actions/" + std::to_string(index)) {}

    // Appends one Down and then "frames" moves, with no Up. With atMs 1000, from [0, 0], to [100,
    // 0] and frames 2, it adds a Down at 1000 ms on (0, 0), a Move at about 1008.3 ms to (50, 0)
    // and a Move at 1025 ms to (100, 0).
    void Read(const Json& entry, std::vector<InputAction>& actions) const {
        double atMs = 0;
        int pointer = 0;
        for (const auto& [key, value] : entry.items()) {
            if (key == "atMs") {
                if (!value.is_number() || value.get<double>() < 0) {
                    Fail("/atMs", "expected a number of milliseconds, at least 0");
                }
                atMs = value.get<double>();
            } else if (key == "pointer") {
                if (!value.is_number_integer()) {
                    Fail("/pointer", "expected a whole number");
                }
                pointer = value.get<int>();
            } else if (key != "drag") {
                Fail("", "unknown field \"" + key + "\" (a drag has atMs, drag and pointer)");
            }
        }
        // The loop sees only keys that are present, so without this check a missing time would
        // pass as 0.
        if (!entry.contains("atMs")) {
            Fail("", "missing \"atMs\"");
        }
        // Looking up a missing key in a const object is undefined, so callers must make sure that
        // "drag" exists, as Parse does.
        const Json& drag = entry["drag"];
        if (!drag.is_object()) {
            Fail("/drag", "expected {\"from\": [x, y], \"to\": [x, y], \"frames\": n}");
        }
        for (const auto& [key, value] : drag.items()) {
            if (key != "from" && key != "to" && key != "frames") {
                Fail("/drag", "unknown field \"" + key + "\"");
            }
        }
        const Vector2 from = Point(drag, "from");
        const Vector2 to = Point(drag, "to");
        const auto frames = drag.find("frames");
        // At least one frame keeps the division below from being by zero and makes sure there is a
        // move onto "to".
        if (frames == drag.end() || !frames->is_number_integer() || frames->get<int>() < 1 ||
            frames->get<int>() > 100000) {
            Fail("/drag/frames", "expected a whole number of frames from 1 to 100000");
        }
        const int count = frames->get<int>();
        actions.push_back({atMs, InputAction::Kind::Down, from, {}, pointer});
        // Counting starts at 1 because the Down already covers "from"; at the last step t is
        // exactly 1.
        for (int i = 1; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            // Half a frame early, so each move falls in its frame whatever
            // the rounding of the frame clock.
            actions.push_back(
                {atMs + (i - 0.5) * FrameMs, InputAction::Kind::Move, from + (to - from) * t, {}, pointer});
        }
    }

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw InputScriptError(_where + field + ": " + what);
    }

    Vector2 Point(const Json& drag, const char* key) const {
        const auto found = drag.find(key);
        if (found == drag.end() || !found->is_array() || found->size() != 2 || !(*found)[0].is_number() ||
            !(*found)[1].is_number()) {
            Fail(std::string("/drag/") + key, "expected a screen position [x, y]");
        }
        return {(*found)[0].get<float>(), (*found)[1].get<float>()};
    }

    std::string _where;
};

}  // namespace

InputScript::InputScript(std::vector<InputAction> actions) : _actions(std::move(actions)) {
    // Stability matters for entries with equal times: a down and an up both at 500 ms must stay in
    // that order. Sorting also merges drags with their neighbours: 60 frames from 1000 ms end near
    // 1991.7 ms, so an entry at 1500 ms lands among the moves.
    std::stable_sort(_actions.begin(), _actions.end(),
                     [](const InputAction& a, const InputAction& b) { return a.atMs < b.atMs; });
}

InputScript InputScript::Parse(std::string_view json, const std::string& sourceName) {
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::exception& error) {
        // Syntax errors and numbers too large to hold alike; the library's
        // "[json.exception...] " tag means nothing to whoever wrote the script.
        std::string what = error.what();
        if (const auto tagEnd = what.find("] "); !what.empty() && what.front() == '[' && tagEnd != std::string::npos) {
            what.erase(0, tagEnd + 2);
        }
        throw InputScriptError(sourceName + ": not valid JSON (" + what + ")");
    }
    // The order of the tests matters: root is not const, so looking up a missing "actions" with []
    // would insert it.
    if (!root.is_object() || !root.contains("actions") || !root["actions"].is_array()) {
        throw InputScriptError(sourceName + ": expected an object with an \"actions\" list");
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "actions") {
            throw InputScriptError(sourceName + ": /" + key + ": unknown field \"" + key + "\"");
        }
    }
    std::vector<InputAction> actions;
    const Json& list = root["actions"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An entry that is not an object goes to ActionReader, which reports it. One with both
        // "drag" and another verb goes to DragReader, which refuses the other verb as an unknown
        // field.
        if (list[i].is_object() && list[i].contains("drag")) {
            DragReader(sourceName, i).Read(list[i], actions);
        } else {
            actions.push_back(ActionReader(sourceName, i).Read(list[i]));
        }
    }
    return InputScript(std::move(actions));
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::error_code error;
    // Some platforms let a folder be opened as a stream, so it is caught by name first. The
    // error_code form does not throw for a missing path, which then fails at the open below.
    if (std::filesystem::is_directory(file, error)) {
        throw InputScriptError(file.string() + ": is a folder, not an input script; check the --input path");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw InputScriptError(file.string() + ": cannot open the input script; check the --input path");
    }
    // An empty file yields an empty string, which Parse rejects as invalid JSON.
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), file.string());
}

}  // namespace platform
