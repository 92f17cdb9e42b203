#include "platform/content/ContentFile.h"

#include "platform/content/ContentError.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// nlohmann's messages open with "[json.exception.parse_error.101] "; the rest is what a designer needs.
std::string WithoutExceptionTag(std::string text) {
    if (!text.empty() && text.front() == '[') {
        const auto end = text.find("] ");
        if (end != std::string::npos) {
            text.erase(0, end + 2);
        }
    }
    return text;
}

// Deeper than any authored content goes, and shallow enough that nothing
// that walks a parsed value recursively can run out of stack.
constexpr std::size_t MaxJsonDepth = 1024;

// The deepest nesting of arrays and objects in `text`, outside strings; stops
// counting past `limit`. Malformed text is left to the parser to report.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Json ParseContent(std::string_view file, std::string_view text) {
    if (NestingDepth(text, MaxJsonDepth) > MaxJsonDepth) {
        throw ContentError(ContentIssue{std::string(file), "",
                                        "nested deeper than " + std::to_string(MaxJsonDepth) + " levels"});
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // Syntax errors and numbers too large to hold (out_of_range) alike.
        throw ContentError(ContentIssue{std::string(file), "", "malformed JSON: " + WithoutExceptionTag(error.what())});
    }
}

Json ReadContent(const std::filesystem::path& path, std::string_view file) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw ContentError(ContentIssue{std::string(file), "", "cannot read the file (" + path.string() + ")"});
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseContent(file, text.str());
}

}  // namespace platform
