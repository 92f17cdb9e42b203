#pragma once

#include "audio/AudioPlayer.h"
#include "game/Signals.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Implementations::Progression {

// One upgrade on the upgrade screen: shows the price and level of the stat it
// buys, asks for a purchase when pressed, and stops its idle pulse once the
// screen marks it as unaffordable.
class UpgradeButton final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<UpgradeButton>& schema) {
        schema.Field("_priceText", &UpgradeButton::_priceText)
            .Field("_levelUpgradeText", &UpgradeButton::_levelUpgradeText)
            .Field("_upgrateType", &UpgradeButton::_upgrateType)
            .Field("_animator", &UpgradeButton::_animator)
            .Field("_tapButton", &UpgradeButton::_tapButton)
            .Method("Upgrade", &UpgradeButton::Upgrade);
    }

    // Subscribes UpdatePrice; OnDestroy unsubscribes it.
    void Construct(platform::SignalBus& signalBus);

    // Bound to the button: fires UpgradeStatSignal with this button's stat key.
    void Upgrade();
    // Shows the price and level of a signal for this button's stat, playing the
    // tap sound first when the signal follows a purchase; others are ignored.
    void UpdatePrice(Game::UpdatePriceSignal signal);
    // 400 ms of game time later, disables the pulse animator and puts the
    // button back at rest size. Calling it again while one waits is harmless:
    // every call ends the same way. The wait dies with the button.
    platform::Task CantUpgrade();

    const std::string& UpgrateType() const { return _upgrateType; }
    void OnDestroy() override;

private:
    std::vector<platform::Handle<platform::Text>> _priceText;
    std::vector<platform::Handle<platform::Text>> _levelUpgradeText;
    std::string _upgrateType;
    platform::Handle<platform::Animator> _animator;
    platform::Handle<Audio::AudioPlayer> _tapButton;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Progression
