#include "app/HeadlessRunner.h"

#include "platform/core/World.h"

#include <atomic>
#include <csignal>

namespace app {
namespace {

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) { interrupted = true; }

}  // namespace

std::uint64_t HeadlessRunner::Run(std::optional<std::uint64_t> frames, const std::function<bool()>& stop) {
    // An interrupt ends the run between frames, so the world shuts down cleanly
    // and every store write that returned stays on disk.
    interrupted = false;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::uint64_t ran = 0;
    while (!interrupted && (!frames || ran < *frames)) {
        _world.Tick(FrameDelta);
        ++ran;
        if (stop && stop()) {
            break;
        }
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return ran;
}

}  // namespace app
