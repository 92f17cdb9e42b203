/*
 * Builds the text of a ContentError from its issues, which also stay available as data.
 */
#include "platform/content/ContentError.h"

#include <string>

namespace platform {
namespace {

std::string Lines(const std::vector<ContentIssue>& issues) {
    std::string text;
    for (const ContentIssue& issue : issues) {
        if (!text.empty()) {
            text += '\n';
        }
        text += issue.Text();
    }
    return text.empty() ? "content error" : text;
}

}  // namespace

// The base class is initialised before the members, so Lines reads the issues before they are
// moved away.
ContentError::ContentError(std::vector<ContentIssue> issues)
    : std::runtime_error(Lines(issues)), _issues(std::move(issues)) {}

ContentError::ContentError(ContentIssue issue) : ContentError(std::vector<ContentIssue>{std::move(issue)}) {}

}  // namespace platform
