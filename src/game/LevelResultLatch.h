#pragma once

#include "game/Signals.h"

#include "platform/signals/SignalBus.h"

#include <cstdint>

namespace Implementations::Game {

// One result per level. The latch opens when a level has loaded
// (LoadingLevelSignal true), shuts again when the next load begins
// (LoadingLevelSignal false), and between the two lets exactly one result
// through: a result before the first load, during a load, or after the
// level's first result counts for nothing.
//
// Senders of GameplayResultSignal (and of the rocket screen, which sends the
// result when it closes) call TryShut and send only when it returns true.
// Receivers that bank money or move counters keep the same rule with a
// Receiver of their own: Accept is true for the first result each receiver
// hears after the level loaded, so a result fired straight on the bus is
// filtered the same way wherever it came from.
class LevelResultLatch final {
public:
    // A receiver's memory of the level whose result it has taken.
    class Receiver {
    private:
        friend class LevelResultLatch;
        std::uint64_t _takenLevel = 0;
    };

    // Subscribes to LoadingLevelSignal, which must be declared. Like the other
    // services of the run it stays subscribed for the bus's whole life.
    void Construct(platform::SignalBus& signalBus);

    // True while a level is loaded and no sender has reported its result.
    bool IsOpen() const { return _loaded && _shutLevel != _level; }
    // True once a sender has reported the loaded level's result; false while
    // no level is loaded (a scene run on its own plays on).
    bool IsShut() const { return _loaded && _shutLevel == _level; }
    // For senders: true once per loaded level, for the first caller; the
    // latch is shut from then on until the next level has loaded.
    bool TryShut();
    // For receivers: true for `receiver`'s first result of the loaded level.
    bool Accept(Receiver& receiver) const;

    void LoadingLevelSignalHandler(LoadingLevelSignal signal);

private:
    // Counts the levels that have loaded; 0 before the first.
    std::uint64_t _level = 0;
    std::uint64_t _shutLevel = 0;
    bool _loaded = false;
};

}  // namespace Implementations::Game
