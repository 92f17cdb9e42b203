#pragma once

#include "audio/AudioPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Text.h"

namespace Implementations::Game {
class SaveManager;
}  // namespace Implementations::Game

namespace Implementations::UI {

class UIScreen;

// What a result screen's count-up touches.
struct MoneyCountUpParts {
    platform::Handle<platform::Text> coinText;
    platform::Handle<platform::GameObject> button;
    platform::Handle<Implementations::Audio::AudioPlayer> coinTick;
    Implementations::Game::SaveManager* saveManager = nullptr;
};

// The result screens' count-up: after 500 ms it reads "MoneyPull", plays the
// coin sound once, then raises the label by a twentieth of the amount (at
// least 1, so a small amount still ends) every 50 ms until it shows the
// amount, and then shows the button. An amount of 0 (or less) leaves the
// label as authored. The flow belongs to `owner` and dies with it; parts
// that are gone by their turn are skipped.
platform::Task CountMoneyUp(UIScreen& owner, MoneyCountUpParts parts);

}  // namespace Implementations::UI
