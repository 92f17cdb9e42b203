#pragma once

#include "flow/SignalOwnerInstaller.h"
#include "game/Signals.h"

namespace Implementations::Game {

// Binds the money service EconomicManager as a single, made on first request,
// and declares the money signals.
class EconomicManagerInstaller final
    : public SignalOwnerInstaller<SignalList<MoneyCounterSignal, MoneyUICounterSignal>> {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Game
