/*
 * Compares level numbers instead of resetting flags: each completed load raises _level, so the
 * sender's mark and every receiver's mark go stale together.
 */
#include "game/LevelResultLatch.h"

namespace Implementations::Game {

void LevelResultLatch::Construct(platform::SignalBus& signalBus) {
    signalBus.Subscribe<LoadingLevelSignal>(*this, &LevelResultLatch::LoadingLevelSignalHandler);
}

bool LevelResultLatch::TryShut() {
    if (!IsOpen()) {
        return false;
    }
    _shutLevel = _level;
    return true;
}

bool LevelResultLatch::Accept(Receiver& receiver) const {
    if (!_loaded || receiver._takenLevel == _level) {
        return false;
    }
    receiver._takenLevel = _level;
    return true;
}

void LevelResultLatch::LoadingLevelSignalHandler(LoadingLevelSignal signal) {
    if (signal.isCompleted) {
        // The first load makes this 1, so marks still at their initial 0 do not match it.
        ++_level;
    }
    _loaded = signal.isCompleted;
}

}  // namespace Implementations::Game
