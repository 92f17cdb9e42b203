#pragma once

#include <string>

namespace platform {

// One problem found in authored content: the file (relative to the content
// root), the JSON pointer of the value at fault ("" for the whole file) and
// what is wrong with it.
struct ContentIssue {
    std::string file;
    std::string pointer;
    std::string message;

    // "scenes/level1.json: /objects/0/name: expected a string, got 3".
    std::string Text() const;

    friend bool operator==(const ContentIssue&, const ContentIssue&) = default;
};

}  // namespace platform
