#pragma once

#include "platform/kits/analytics/AnalyticsValue.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The publisher's analytics kit as the game sees it: two events per level. This
// build keeps them locally, one JSON object per line appended to a file, each
// with the event name, its fields and a UTC timestamp:
//   {"event":"gameStarted","levelName":"Level 1","timestamp":"2024-05-01T09:30:00.125Z"}
// Sending never fails into the game: a file that cannot be written is reported
// once with LogError and the events are dropped. Main thread only.
class AnalyticsKit {
public:
    // A kit that is switched off: it records nothing and touches no file.
    AnalyticsKit() = default;
    // Appends to `file` (creating it and its folders on the first event).
    explicit AnalyticsKit(std::filesystem::path file);

    // Switched off, events are dropped without touching the file; a kit
    // made without a file stays off.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled && _file.has_value(); }

    void GameStarted(std::string_view levelName);
    void GameFinished(bool completed, int score, std::string_view levelName,
                      const AnalyticsProperties& properties);

private:
    // Appends one finished line; reports the first failure and swallows it.
    void AppendLine(std::string_view line);

    std::optional<std::filesystem::path> _file;
    bool _enabled = true;
    bool _failureReported = false;
};

}  // namespace platform
