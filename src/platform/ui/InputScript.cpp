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

constexpr std::array<std::pair<std::string_view, InputAction::Kind>, 6> Verbs{{
    {"down", InputAction::Kind::Down},
    {"move", InputAction::Kind::Move},
    {"up", InputAction::Kind::Up},
    {"click", InputAction::Kind::Click},
    {"hold", InputAction::Kind::Hold},
    {"release", InputAction::Kind::Release},
}};

class ActionReader {
public:
    ActionReader(const std::string& source, std::size_t index)
        : _where(source + ": /actions/" + std::to_string(index)) {}

    InputAction Read(const Json& entry) const {
        if (!entry.is_object()) {
            Fail("", "expected an object");
        }
        InputAction action;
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
            if (hasVerb) {
                Fail("", "an action has exactly one of down, move, up, click, hold, release");
            }
            hasVerb = true;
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
            if (value != Json(true)) {
                Fail(key, "expected true");
            }
            return;
        default:
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                Fail(key, "expected a screen position [x, y]");
            }
            action.position = Vector2(value[0].get<float>(), value[1].get<float>());
        }
    }

    std::string _where;
};

}  // namespace

InputScript::InputScript(std::vector<InputAction> actions) : _actions(std::move(actions)) {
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
        actions.push_back(ActionReader(sourceName, i).Read(list[i]));
    }
    return InputScript(std::move(actions));
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw InputScriptError(file.string() + ": is a folder, not an input script; check the --input path");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw InputScriptError(file.string() + ": cannot open the input script; check the --input path");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), file.string());
}

}  // namespace platform
