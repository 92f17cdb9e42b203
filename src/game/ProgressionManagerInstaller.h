/*
 * Ties the two signals listed in the base's template argument to InstallBindings, which calls
 * DeclareOwnSignals.
 */
#pragma once

#include "game/SignalOwnerInstaller.h"
#include "game/Signals.h"

namespace Implementations::Game {

// Declares the upgrade signals.
class ProgressionManagerInstaller final
    : public SignalOwnerInstaller<SignalList<UpgradeStatSignal, UpdatePriceSignal>> {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Game
