#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

// The engine's log: every line goes through spdlog's default logger, so the app
// chooses the sinks (console, file) and tests swap in a capture sink.
namespace platform {

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::info(format, std::forward<Args>(args)...);
}

template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::warn(format, std::forward<Args>(args)...);
}

template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::error(format, std::forward<Args>(args)...);
}

}  // namespace platform
