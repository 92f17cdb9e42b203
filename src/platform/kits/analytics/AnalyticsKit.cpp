#include "platform/kits/analytics/AnalyticsKit.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// UTC with milliseconds, so events of one frame still sort in order of sending.
std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

Json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& held) { return Json(held); }, value);
}

Json ToJson(const AnalyticsProperties& properties) {
    Json object = Json::object();
    for (const auto& [name, value] : properties) {
        object[name] = ToJson(value);
    }
    return object;
}

// Level names come from content; a stray byte that is not UTF-8 is replaced
// rather than failing the whole event.
std::string Line(Json event) {
    event["timestamp"] = Timestamp();
    return event.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

AnalyticsKit::AnalyticsKit(std::filesystem::path file) : _file(std::move(file)) {}

void AnalyticsKit::SetEnabled(bool enabled) {
    _enabled = enabled;
}

void AnalyticsKit::GameStarted(std::string_view levelName) {
    if (!Enabled()) {
        return;
    }
    AppendLine(Line(Json{{"event", "gameStarted"}, {"levelName", levelName}}));
}

void AnalyticsKit::GameFinished(bool completed, int score, std::string_view levelName,
                                const AnalyticsProperties& properties) {
    if (!Enabled()) {
        return;
    }
    AppendLine(Line(Json{{"event", "gameFinished"},
                         {"completed", completed},
                         {"score", score},
                         {"levelName", levelName},
                         {"properties", ToJson(properties)}}));
}

void AnalyticsKit::AppendLine(std::string_view line) {
    // Analytics is a side channel: a full disk or a read-only data folder must
    // never stop a level, and one report is enough to find the cause.
    try {
        std::error_code ignored;
        std::filesystem::create_directories(_file->parent_path(), ignored);
        std::ofstream out(*_file, std::ios::app | std::ios::binary);
        out << line << '\n';
        out.flush();
        if (!out) {
            throw std::runtime_error("the file cannot be written");
        }
    } catch (const std::exception& error) {
        if (!_failureReported) {
            _failureReported = true;
            LogError(
                "Analytics events cannot be written to {} ({}); events are dropped while it stays "
                "so",
                _file->string(), error.what());
        }
    }
}

}  // namespace platform
