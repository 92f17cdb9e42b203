/*
 * Swaps a fight spot's two icons as StartFightSignal arrives: the bus calls the handler between
 * Construct and OnDestroy, and it acts only on its own spot number.
 */
#include "ui/SpotController.h"

#include "platform/signals/SignalBus.h"

namespace Implementations::UI {

using Implementations::Game::StartFightSignal;

namespace {

constexpr std::size_t StatesNeeded = 2;

}  // namespace

void SpotController::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
    _signalBus->Subscribe<StartFightSignal>(*this, &SpotController::SpotImageController);
}

void SpotController::OnDestroy() {
    // Without a Construct call there is no bus, and so nothing to leave.
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<StartFightSignal>(*this, &SpotController::SpotImageController);
    }
}

void SpotController::SpotImageController(StartFightSignal signal) {
    if (signal.spotNumber != _spotNumber) {
        return;
    }
    // The size is tested before indexing, so a list of one entry yields two nulls and is reported
    // instead of being read past its end.
    platform::GameObject* running = _spotState.size() >= StatesNeeded ? _spotState[0].get() : nullptr;
    platform::GameObject* finished = _spotState.size() >= StatesNeeded ? _spotState[1].get() : nullptr;
    if (running == nullptr || finished == nullptr) {
        _missing.Report(*this, "the two spot states are not both there (_spotState)");
        return;
    }
    if (!signal.endFight) {
        running->SetActive(true);
    } else {
        running->SetActive(false);
        finished->SetActive(true);
    }
}

void SpotController::CheckContent(platform::ContentChecks& checks) const {
    if (_spotState.size() < StatesNeeded || !_spotState[0].alive() || !_spotState[1].alive()) {
        checks.Problem("_spotState", "the two spot states are not both there");
    }
}

}  // namespace Implementations::UI
