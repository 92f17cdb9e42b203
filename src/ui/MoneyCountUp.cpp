/*
 * Runs the result screens' money animation as one coroutine that sleeps between steps and looks
 * its parts up again after each sleep.
 */
#include "ui/MoneyCountUp.h"

#include "ui/UIScreen.h"

#include "audio/AudioPlayer.h"
#include "game/SaveManager.h"

#include "platform/core/GameObject.h"
#include "platform/tasks/Waits.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Implementations::UI {
namespace {

constexpr const char* MoneyPull = "MoneyPull";
constexpr int StartDelay = 500;
constexpr int PassDelay = 50;
constexpr int Passes = 20;

}  // namespace

// The parts are taken by value so that they live in the coroutine across its waits, after the
// caller has returned.
platform::Task CountMoneyUp(UIScreen& /*owner*/, MoneyCountUpParts parts) {
    if (parts.saveManager == nullptr) {
        throw std::logic_error("a result screen started before it was injected; instantiate it through the "
                               "asset service");
    }
    co_await platform::Delay(StartDelay);
    const int money = parts.saveManager->GetParameter(MoneyPull, 0);
    float currentMoney = 0.0f;
    // A whole twentieth, as the amount shows; never 0, which would never end.
    const float moneyPull = static_cast<float>(std::max(money / Passes, 1));
    if (Implementations::Audio::AudioPlayer* coinTick = parts.coinTick.get()) {
        coinTick->Play();
    }
    while (currentMoney < static_cast<float>(money)) {
        // The cap makes the last step land on the exact amount. With 419 the step is 20: twenty
        // passes reach 400 and the twenty-first shows 419. With 7 the step is 1, so seven passes
        // do.
        currentMoney = std::min(currentMoney + moneyPull, static_cast<float>(money));
        if (platform::Text* label = parts.coinText.get()) {
            label->SetText(fmt::format("{0}", static_cast<int>(currentMoney)));
        }
        co_await platform::Delay(PassDelay);
    }
    if (platform::GameObject* button = parts.button.get()) {
        button->SetActive(true);
    }
}

}  // namespace Implementations::UI
