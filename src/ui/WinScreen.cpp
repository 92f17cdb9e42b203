/*
 * Starts the money count-up when the screen starts and turns the button's click into Hide.
 * Construct has to come before Start, which hands the save manager on.
 */
#include "ui/WinScreen.h"

#include "ui/MoneyCountUp.h"

#include "audio/AudioPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Implementations::UI {

void WinScreen::Construct(Implementations::Game::SaveManager& saveManager) { _saveManager = &saveManager; }

void WinScreen::OnNextLevelClick() { Hide(); }

void WinScreen::Start() { CountMoneyUp(*this, {_coinText, _buttonNext, _coinTick, _saveManager}).Forget(); }

}  // namespace Implementations::UI
