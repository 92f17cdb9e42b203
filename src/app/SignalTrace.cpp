/*
 * Opens the output once, in the constructor, and then appends one JSON line per OnFire call. The
 * clock is kept by reference and read at that moment, so it has to outlive the trace.
 */
#include "app/SignalTrace.h"

#include "platform/content/SchemaRegistry.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Clock.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace app {

SignalTrace::SignalTrace(const std::filesystem::path& file, const platform::Clock& clock)
    : _out(file, std::ios::trunc), _clock(clock) {
    if (!_out) {
        throw std::runtime_error("cannot write the signal trace to " + file.string());
    }
}

void SignalTrace::OnFire(std::type_index type, const void* signal) {
    platform::Json line;
    line["frame"] = _clock.frameCount;
    // Seconds become whole milliseconds by rounding: a time of 0.0167 gives 17, where a plain cast
    // would give 16.
    line["timeMs"] = static_cast<long long>(std::llround(_clock.time * 1000.0));
    const platform::TypeInfo* info = platform::SchemaRegistry::Shared().Find(type);
    line["signal"] = info != nullptr ? info->Name() : type.name();
    line["fields"] = info != nullptr ? info->EncodeFields(signal) : platform::Json::object();
    // Flushed per line: the trace is most useful exactly when a run dies.
    _out << line.dump() << '\n' << std::flush;
}

}  // namespace app
