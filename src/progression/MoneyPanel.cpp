/*
 * Shows money totals on a text label. The starting amount takes the same route as later ones: it
 * goes out on the signal bus and comes back through the subscribed handler.
 */
#include "progression/MoneyPanel.h"

#include "game/Extensions.h"

#include <stdexcept>

namespace Implementations::Progression {

void MoneyPanel::Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager) {
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _signalBus->Subscribe<Game::MoneyUICounterSignal>(*this, &MoneyPanel::SetMoneyCounter);
}

void MoneyPanel::SetMoneyCounter(Game::MoneyUICounterSignal signal) {
    if (platform::Text* label = _moneyCounter.get()) {
        label->SetText(Game::Extensions::GetString(signal.changeMoney));
    }
}

void MoneyPanel::Start() {
    // Construct sets both pointers together, so this one check covers the save manager used below
    // too.
    if (_signalBus == nullptr) {
        throw std::logic_error("MoneyPanel started without its Construct; build it through the container");
    }
    _signalBus->Fire(Game::MoneyUICounterSignal{_saveManager->GetParameter(MoneyCount, 0)});
}

void MoneyPanel::OnDestroy() {
    // A panel destroyed before Construct ran has no subscription to remove.
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<Game::MoneyUICounterSignal>(*this, &MoneyPanel::SetMoneyCounter);
    }
}

}  // namespace Implementations::Progression
