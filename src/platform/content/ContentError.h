#pragma once

#include "platform/content/ContentIssue.h"

#include <stdexcept>
#include <vector>

namespace platform {

// Thrown when content cannot be loaded; carries every problem found, not only
// the first, and reads as one line per problem.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<ContentIssue> issues);
    explicit ContentError(ContentIssue issue);

    const std::vector<ContentIssue>& Issues() const { return _issues; }

private:
    std::vector<ContentIssue> _issues;
};

}  // namespace platform
