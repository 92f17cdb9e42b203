#pragma once

#include "flow/SignalOwnerInstaller.h"
#include "game/Signals.h"

namespace Implementations::Game {

// Binds SaveManager as a single, made on first request, and declares the signal it handles.
class SaveManagerInstaller final : public SignalOwnerInstaller<SignalList<SaveParameterSignal>> {
public:
    void InstallBindings() override;
};

}  // namespace Implementations::Game
