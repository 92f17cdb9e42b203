#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class World;
}

namespace app {

// Drives a world without a window: fixed 60 Hz frames, as fast as the machine
// allows, until a frame limit or an interrupt (Ctrl+C) stops it.
class HeadlessRunner {
public:
    static constexpr float FrameDelta = 1.0f / 60.0f;

    explicit HeadlessRunner(platform::World& world) : _world(world) {}

    // Runs `frames` frames (until interrupted when none is given), stopping
    // early after a frame at whose end `stop` holds; returns the frames run.
    std::uint64_t Run(std::optional<std::uint64_t> frames, const std::function<bool()>& stop = {});

private:
    platform::World& _world;
};

}  // namespace app
