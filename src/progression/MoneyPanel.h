#pragma once

#include "game/SaveManager.h"
#include "game/Signals.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/Text.h"

#include <string_view>

namespace Implementations::Progression {

// A money label: shows every money total the money service publishes, and the
// banked money as soon as it starts.
class MoneyPanel final : public platform::Component {
public:
    static constexpr std::string_view MoneyCount = "MoneyCounter";

    static void Describe(platform::TypeSchema<MoneyPanel>& schema) {
        schema.Field("_moneyCounter", &MoneyPanel::_moneyCounter);
    }

    // Subscribes SetMoneyCounter; OnDestroy unsubscribes it.
    void Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager);

    // The label shows the total the signal carries.
    void SetMoneyCounter(Game::MoneyUICounterSignal signal);

    // Fires MoneyUICounterSignal with the banked money, so that every money
    // label, this one included, shows it.
    void Start() override;
    void OnDestroy() override;

private:
    platform::Handle<platform::Text> _moneyCounter;
    platform::SignalBus* _signalBus = nullptr;
    Game::SaveManager* _saveManager = nullptr;
};

}  // namespace Implementations::Progression
