/*
 * Fires the level's result while a save batch is open around it; the batch closes as the function
 * returns.
 */
#include "game/LevelResult.h"

#include "game/SaveManager.h"
#include "game/Signals.h"

#include "platform/signals/SignalBus.h"

namespace Implementations::Game {

void SendLevelResult(platform::SignalBus& signalBus, SaveManager& saveManager, bool isCompleted) {
    const SaveManager::Batch result(saveManager);
    signalBus.Fire(GameplayResultSignal{isCompleted});
}

}  // namespace Implementations::Game
