#pragma once

#include "ui/UIScreen.h"

#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::Game {
class SaveManager;
}  // namespace Implementations::Game

namespace Implementations::UI {

// Shown at the end of a level while no level has been won: the template's
// own animation fills the rocket picture and the label follows the fill
// ("{0}%", then "UNLOCKED"); its button reports the win.
class GetRocketScreen final : public UIScreen {
public:
    using Super = UIScreen;
    static void Describe(platform::TypeSchema<GetRocketScreen>& schema) {
        schema.Field("_counter", &GetRocketScreen::_counter)
            .Field("_rocketFill", &GetRocketScreen::_rocketFill)
            .Method("OnClick", &GetRocketScreen::OnClick);
    }

    // The game's injected method, under its own spelling.
    void Constuct(platform::SignalBus& signalBus);
    // What the container calls; forwards to Constuct and keeps the save
    // service, through which the win it reports reaches the store in one commit.
    void Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager) {
        Constuct(signalBus);
        _saveManager = &saveManager;
    }

    // Fires GameplayResultSignal (won), whose handlers run inside the call,
    // then switches the screen's object off without raising OnHided.
    void OnClick();

    // The label text for a fill amount: "UNLOCKED" at 1 or more, else the
    // whole percent, truncated.
    static std::string CounterText(float fill);

    void Update() override;

private:
    platform::Handle<platform::Text> _counter;
    platform::Handle<platform::Image> _rocketFill;
    platform::SignalBus* _signalBus = nullptr;
    Game::SaveManager* _saveManager = nullptr;
};

}  // namespace Implementations::UI
