#pragma once

#include <string_view>

namespace platform {

// The readable name of a type, taken from the compiler's own spelling of the
// function signature; used by error messages (injection cycles, missing bindings).
template <typename T>
constexpr std::string_view TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    const std::string_view marker = "T = ";
    const auto start = name.find(marker) + marker.size();
    const auto end = name.find_first_of(";]", start);
    return name.substr(start, end - start);
}

}  // namespace platform
