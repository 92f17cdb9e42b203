/*
 * Requests go out and prices come in over one signal bus: Upgrade fires a signal carrying the stat
 * key, and UpdatePrice redraws the labels when a price signal with the same key arrives. Construct
 * has to run first, since it stores the bus that Upgrade and OnDestroy use. CantUpgrade stands
 * apart from the bus and touches only the animator and the transform.
 */
#include "progression/UpgradeButton.h"

#include "game/Extensions.h"

#include "platform/core/Transform.h"
#include "platform/tasks/Waits.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Implementations::Progression {

namespace {

constexpr int PulseStopDelayMs = 400;

}  // namespace

void UpgradeButton::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
    _signalBus->Subscribe<Game::UpdatePriceSignal>(*this, &UpgradeButton::UpdatePrice);
}

void UpgradeButton::Upgrade() {
    if (_signalBus == nullptr) {
        throw std::logic_error("UpgradeButton pressed without its Construct; build it through the container");
    }
    _signalBus->Fire(Game::UpgradeStatSignal{_upgrateType});
}

void UpgradeButton::UpdatePrice(Game::UpdatePriceSignal signal) {
    // Without this exact match, a price meant for another stat would overwrite these labels.
    if (signal.statName != _upgrateType) {
        return;
    }
    if (signal.audioPlay) {
        if (Audio::AudioPlayer* tap = _tapButton.get()) {
            tap->Play();
        }
    }
    const std::string level = fmt::format("Level {}", signal.newLevel);
    for (const auto& label : _levelUpgradeText) {
        if (platform::Text* text = label.get()) {
            text->SetText(level);
        }
    }
    const std::string price = Game::Extensions::GetString(signal.newPrice);
    for (const auto& label : _priceText) {
        if (platform::Text* text = label.get()) {
            text->SetText(price);
        }
    }
}

platform::Task UpgradeButton::CantUpgrade() {
    co_await platform::Delay(PulseStopDelayMs);
    // The animator is looked up after the wait because it may have gone meanwhile. It is disabled
    // before the scale is set, or it could write its own scale over the reset.
    if (platform::Animator* animator = _animator.get()) {
        animator->SetEnabled(false);
    }
    // The pulse may have stopped mid-beat; rest size is 1 on every axis.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void UpgradeButton::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<Game::UpdatePriceSignal>(*this, &UpgradeButton::UpdatePrice);
    }
}

}  // namespace Implementations::Progression
