#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

// One value of an analytics event's parameters: a flag, a count, a measure or
// a text. A text literal stays a text (it never turns into the flag).
using AnalyticsValue = std::variant<bool, int, double, std::string>;

// An event's extra parameters by name, written in name order.
using AnalyticsProperties = std::map<std::string, AnalyticsValue, std::less<>>;

}  // namespace platform
