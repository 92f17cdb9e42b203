#pragma once

#include "game/SignalList.h"

#include "platform/di/Installer.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::Game {

// An installer whose service owns signals: it takes the bus through injection
// and declares its signals, in the order of its list, when it installs.
template <class Signals>
class SignalOwnerInstaller : public platform::Installer {
public:
    using Super = platform::Installer;
    // The signals this installer declares, first to last.
    using DeclaredSignals = Signals;

    void Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }

protected:
    void DeclareOwnSignals() { DeclareSignals(*_signalBus, DeclaredSignals{}); }

private:
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Game
