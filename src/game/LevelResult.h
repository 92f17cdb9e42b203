#pragma once

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::Game {

class SaveManager;

// Reports the level's result. Its receivers bank the money and move the level
// counters inside one save batch, so the whole result reaches the store in one
// commit: a crash never keeps the money without the counters or the other way
// round. Senders claim the level's result latch first.
void SendLevelResult(platform::SignalBus& signalBus, SaveManager& saveManager, bool isCompleted);

}  // namespace Implementations::Game
