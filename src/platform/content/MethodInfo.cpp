/*
 * Gives the phrase for an argument kind, article included, so that it fits after "takes" in a
 * message; a value outside the enum gets a fallback.
 */
#include "platform/content/MethodInfo.h"

namespace platform {

std::string_view ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "no argument";
        case ArgumentKind::Bool: return "a bool";
        case ArgumentKind::Int: return "an int";
        case ArgumentKind::Float: return "a float";
        case ArgumentKind::String: return "a string";
        case ArgumentKind::Object: return "an object reference";
    }
    return "an unknown argument";
}

}  // namespace platform
