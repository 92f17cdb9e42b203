#pragma once

#include "platform/signals/SignalBus.h"

// An ordered set of signal types, so an installer can name the signals it owns
// once and declare them in that order.
namespace Implementations::Game {

template <class... Signals>
struct SignalList {};

// Declares every signal of the list on the bus, first to last; declaring one
// that is already declared changes nothing.
template <class... Signals>
void DeclareSignals(platform::SignalBus& bus, SignalList<Signals...> /*signals*/) {
    (bus.Declare<Signals>(), ...);
}

}  // namespace Implementations::Game
