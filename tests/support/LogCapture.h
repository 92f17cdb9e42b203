/*
 * Swaps spdlog's default logger for one with a single in-memory sink, and the query methods read
 * what that sink stored. The sink appends under base_sink's mutex but the queries take no lock, so
 * call them once other threads have stopped logging. Nested captures must end in reverse order,
 * since each puts back the logger it found.
 */
#pragma once

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// While alive, routes the default logger into memory so a test can assert on
// the exact lines the code wrote. Restores the previous logger when it goes.
class LogCapture {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };

    LogCapture() : _previous(spdlog::default_logger()) {
        _sink = std::make_shared<Sink>();
        auto logger = std::make_shared<spdlog::logger>("capture", _sink);
        // A new spdlog logger starts at info, so without this debug and trace lines would be
        // dropped.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _sink->lines; }

    // Texts of every line at the given level, in order.
    std::vector<std::string> Texts(spdlog::level::level_enum level) const {
        std::vector<std::string> texts;
        for (const Line& line : _sink->lines) {
            if (line.level == level) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }
    // The level must match exactly, so critical lines are not among the errors.
    std::vector<std::string> Errors() const { return Texts(spdlog::level::err); }
    std::vector<std::string> Infos() const { return Texts(spdlog::level::info); }

    bool Contains(const std::string& part) const {
        return std::any_of(_sink->lines.begin(), _sink->lines.end(),
                           [&](const Line& line) { return line.text.find(part) != std::string::npos; });
    }
    void Clear() { _sink->lines.clear(); }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        std::vector<Line> lines;

    protected:
        void sink_it_(const spdlog::details::log_msg& message) override {
            // The payload is the bare message without pattern or timestamp, and it is only a view,
            // so it is copied.
            lines.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
        }
        void flush_() override {}
    };

    std::shared_ptr<spdlog::logger> _previous;
    std::shared_ptr<Sink> _sink;
};

}  // namespace testing_support
