/*
 * Joins file, pointer and message with colons, leaving out an empty pointer.
 */
#include "platform/content/ContentIssue.h"

namespace platform {

std::string ContentIssue::Text() const {
    std::string text = file;
    if (!pointer.empty()) {
        text += ": " + pointer;
    }
    return text + ": " + message;
}

}  // namespace platform
