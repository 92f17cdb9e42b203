/*
 * Tests the gate that lets one level result through per loaded level. Loading signals on the bus
 * drive it: false closes it and true opens it. Senders claim the result with TryShut, while
 * receivers claim it with Accept, each through its own Receiver object, so the two sides are
 * tracked separately.
 */
#include "game/LevelResultLatch.h"
#include "game/Signals.h"

#include "platform/signals/SignalBus.h"

#include <gtest/gtest.h>

namespace {

using Implementations::Game::LevelResultLatch;
using Implementations::Game::LoadingLevelSignal;

struct LatchStage {
    LatchStage() {
        // The signal is declared before the latch is constructed on the bus that carries it.
        bus.Declare<LoadingLevelSignal>();
        latch.Construct(bus);
    }
    // The bus comes first so that it outlives the latch built on it.
    platform::SignalBus bus;
    LevelResultLatch latch;
};

TEST(LevelResultLatch, SendersGetOneResultPerLoadedLevelAndNoneOutsideOne) {
    LatchStage stage;
    EXPECT_FALSE(stage.latch.TryShut());  // no level has loaded yet

    stage.bus.Fire(LoadingLevelSignal{false});
    EXPECT_FALSE(stage.latch.TryShut());  // loading
    stage.bus.Fire(LoadingLevelSignal{true});
    EXPECT_TRUE(stage.latch.IsOpen());
    EXPECT_TRUE(stage.latch.TryShut());
    EXPECT_FALSE(stage.latch.IsOpen());
    EXPECT_FALSE(stage.latch.TryShut());

    stage.bus.Fire(LoadingLevelSignal{false});
    EXPECT_FALSE(stage.latch.TryShut());  // a load that began shuts a level that never reported
    stage.bus.Fire(LoadingLevelSignal{true});
    EXPECT_TRUE(stage.latch.TryShut());
}

TEST(LevelResultLatch, EachReceiverTakesTheFirstResultOfEachLoadedLevel) {
    LatchStage stage;
    // Each consumer keeps its own Receiver, so one taking the result doesn't use it up for the
    // other.
    LevelResultLatch::Receiver money;
    LevelResultLatch::Receiver counters;
    EXPECT_FALSE(stage.latch.Accept(money));

    stage.bus.Fire(LoadingLevelSignal{true});
    // A sender shutting the latch does not hide its own result from the receivers.
    EXPECT_TRUE(stage.latch.TryShut());
    EXPECT_TRUE(stage.latch.Accept(money));
    EXPECT_TRUE(stage.latch.Accept(counters));
    EXPECT_FALSE(stage.latch.Accept(money));

    stage.bus.Fire(LoadingLevelSignal{false});
    // This receiver has taken the previous level's result, and a load in progress offers no new
    // one.
    EXPECT_FALSE(stage.latch.Accept(counters));
    stage.bus.Fire(LoadingLevelSignal{true});
    EXPECT_TRUE(stage.latch.Accept(counters));
    EXPECT_TRUE(stage.latch.Accept(money));
}

}  // namespace
