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

// The result screen after a loss: its button loads the level again. A fresh instance
// per result counts the level's money up (see CountMoneyUp) once it starts,
// then shows its button.
class LoseScreen final : public UIScreen {
public:
    using Super = UIScreen;
    static void Describe(platform::TypeSchema<LoseScreen>& schema) {
        schema.Field("_coinText", &LoseScreen::_coinText)
            .Field("_buttonRetry", &LoseScreen::_buttonRetry)
            .Field("_coinTick", &LoseScreen::_coinTick)
            .Method("OnRestartLevelClick", &LoseScreen::OnRestartLevelClick);
    }

    void Construct(Implementations::Game::SaveManager& saveManager);

    // Hides the screen; whoever listens to OnHided goes on from there, inside the call.
    void OnRestartLevelClick();

    void Start() override;

private:
    platform::Handle<platform::Text> _coinText;
    platform::Handle<platform::GameObject> _buttonRetry;
    platform::Handle<Implementations::Audio::AudioPlayer> _coinTick;
    Implementations::Game::SaveManager* _saveManager = nullptr;
};

}  // namespace Implementations::UI
