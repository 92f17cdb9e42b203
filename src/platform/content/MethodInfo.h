#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Component;

// The argument an authored call passes: none, a bool, an int, a float, a
// string or an object of the same scene (null when it died).
using EventArgument = std::variant<std::monostate, bool, int, float, std::string, Handle<GameObject>>;

// Which of the EventArgument alternatives a method takes.
enum class ArgumentKind { None, Bool, Int, Float, String, Object };

// How messages name an argument kind ("a float").
std::string_view ArgumentKindName(ArgumentKind kind);

// A method of a registered component type that authored events may call by name.
struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // Calls the method on `target`, which is a component of the registering type.
    std::function<void(Component& target, const EventArgument& argument)> invoke;
};

}  // namespace platform
