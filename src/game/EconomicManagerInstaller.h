/*
 * Lists the two money signals for its base to declare and leaves the bindings to InstallBindings.
 */
#pragma once

#include "game/SignalOwnerInstaller.h"
#include "game/Signals.h"

namespace Implementations::Game {

// Declares the money signals.
class EconomicManagerInstaller final
    : public SignalOwnerInstaller<SignalList<MoneyCounterSignal, MoneyUICounterSignal>> {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Game
