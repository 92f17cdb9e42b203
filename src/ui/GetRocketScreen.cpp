/*
 * Shows the rocket picture's fill as text and turns the button click into a won level. The fill is
 * read from the image at every Update, so no progress is counted here.
 */
#include "ui/GetRocketScreen.h"

#include "game/LevelResult.h"

#include "platform/core/GameObject.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Implementations::UI {

void GetRocketScreen::Constuct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }

void GetRocketScreen::OnClick() {
    // Throws before anything is sent or hidden, so a failed click leaves the level result
    // unreported and the screen up.
    if (_signalBus == nullptr || _saveManager == nullptr) {
        throw std::logic_error("GetRocketScreen was clicked before it was injected; instantiate it through the "
                               "asset service");
    }
    Game::SendLevelResult(*_signalBus, *_saveManager, true);
    GetGameObject().SetActive(false);
}

std::string GetRocketScreen::CounterText(float fill) {
    if (fill >= 1.0f) {
        return "UNLOCKED";
    }
    // The cast drops the fraction, so 0.999 reads "99%" rather than a rounded 100 before the
    // unlock.
    return fmt::format("{0}%", static_cast<int>(fill * 100.0f));
}

void GetRocketScreen::Update() {
    const platform::Image* fill = _rocketFill.get();
    platform::Text* counter = _counter.get();
    if (fill != nullptr && counter != nullptr) {
        counter->SetText(CounterText(fill->FillAmount()));
    }
}

}  // namespace Implementations::UI
