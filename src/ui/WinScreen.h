#pragma once

#include "ui/UIScreen.h"

#include "audio/AudioPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace Implementations::Game {
class SaveManager;
}  // namespace Implementations::Game

namespace Implementations::UI {

// The result screen after a win: its button loads the next level. A fresh instance
// per result counts the level's money up (see CountMoneyUp) once it starts,
// then shows its button.
class WinScreen final : public UIScreen {
public:
    using Super = UIScreen;
    static void Describe(platform::TypeSchema<WinScreen>& schema) {
        schema.Field("_coinText", &WinScreen::_coinText)
            .Field("_buttonNext", &WinScreen::_buttonNext)
            .Field("_coinTick", &WinScreen::_coinTick)
            .Method("OnNextLevelClick", &WinScreen::OnNextLevelClick);
    }

    void Construct(Implementations::Game::SaveManager& saveManager);

    // Hides the screen; whoever listens to OnHided goes on from there, inside the call.
    void OnNextLevelClick();

    void Start() override;

private:
    platform::Handle<platform::Text> _coinText;
    platform::Handle<platform::GameObject> _buttonNext;
    platform::Handle<Implementations::Audio::AudioPlayer> _coinTick;
    Implementations::Game::SaveManager* _saveManager = nullptr;
};

}  // namespace Implementations::UI
