/*
 * Formats JSON values, kinds and keys for messages about authored content. JsonSnippet lets a
 * recursive walk run slightly past the length limit and then trims the text, which is how it knows
 * that something was cut off.
 */
#include "platform/content/ContentJson.h"

namespace platform {
namespace {

constexpr std::size_t MaxSnippetLength = 40;
// The outermost value has depth 0, so [[[[[1]]]]] shows as [[[[[...]]]]].
constexpr int MaxSnippetDepth = 4;

// Renders `value` into `out` until `out` holds more than MaxSnippetLength
// characters; containers below MaxSnippetDepth show as "...". Bounded in work
// and stack whatever the value's size or depth.
void RenderSnippet(const Json& value, std::string& out, int depth) {
    if (out.size() > MaxSnippetLength) {
        return;
    }
    if (!value.is_structured()) {
        std::string text = value.dump();
        // Keeps one character more than the limit, so that JsonSnippet can tell a cut text from
        // one that fits exactly.
        out.append(text, 0, MaxSnippetLength + 1);
        return;
    }
    const bool array = value.is_array();
    out += array ? '[' : '{';
    if (depth >= MaxSnippetDepth && !value.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto item = value.begin(); item != value.end() && out.size() <= MaxSnippetLength; ++item) {
            if (!first) {
                out += ',';
            }
            first = false;
            if (!array) {
                // Dumped as a JSON string of its own, which adds the quotes and escapes.
                out += Json(item.key()).dump();
                out += ':';
            }
            RenderSnippet(item.value(), out, depth + 1);
        }
    }
    out += array ? ']' : '}';
}

}  // namespace

std::string JsonSnippet(const Json& value) {
    std::string text;
    RenderSnippet(value, text, 0);
    if (text.size() > MaxSnippetLength) {
        // A text of 41 characters or more becomes its first 37 plus three dots, 40 in all.
        text.resize(MaxSnippetLength - 3);
        text += "...";
    }
    return text;
}

std::string_view JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "a binary value";
    }
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// Works in one pass over the input, so the "~" written for a slash is not escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string JsonPointerToken(std::string_view key) {
    std::string escaped;
    for (const char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace platform
