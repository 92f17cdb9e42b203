#include "platform/content/ContentFile.h"

#include "platform/content/ContentError.h"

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

}  // namespace

Json ParseContent(std::string_view file, std::string_view text) {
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
