#pragma once

#include "platform/signals/FireObserver.h"

#include <filesystem>
#include <fstream>

namespace platform {
struct Clock;
}

namespace app {

// Writes one JSON line per fired signal, in firing order, to a file:
// {"frame": 12, "timeMs": 200, "signal": "LoadingLevelSignal", "fields": {"isCompleted": true}}
// (scaled game time; enums by name). The fields come from the signal's
// registered description, so no signal needs code of its own here. A signal
// type that never registered is written with its C++ name and no fields.
class SignalTrace final : public platform::FireObserver {
public:
    SignalTrace(const std::filesystem::path& file, const platform::Clock& clock);

    void OnFire(std::type_index type, const void* signal) override;

private:
    std::ofstream _out;
    const platform::Clock& _clock;
};

}  // namespace app
