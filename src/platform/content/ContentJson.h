#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform {

// Authored JSON keeps its key order: dictionaries are walked as they were written.
using Json = nlohmann::ordered_json;

// A short rendering of an authored value for error messages ("fast", 12,
// [1,2]): at most 40 characters, however large or deep the value.
std::string JsonSnippet(const Json& value);

// What kind of JSON value this is, as a message names it ("a string", "an object").
std::string_view JsonKindName(const Json& value);

// `text` in double quotes, as messages name ids, GUIDs and types.
std::string Quoted(std::string_view text);

// One key as a JSON pointer writes it ("~" as "~0", "/" as "~1").
std::string JsonPointerToken(std::string_view key);

}  // namespace platform
