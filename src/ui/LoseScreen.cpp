/*
 * Hides itself on the retry click and starts the money count-up, which throws unless Construct has
 * supplied the save manager before Start.
 */
#include "ui/LoseScreen.h"

#include "ui/MoneyCountUp.h"

#include "audio/AudioPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Implementations::UI {

void LoseScreen::Construct(Implementations::Game::SaveManager& saveManager) { _saveManager = &saveManager; }

void LoseScreen::OnRestartLevelClick() { Hide(); }

void LoseScreen::Start() { CountMoneyUp(*this, {_coinText, _buttonRetry, _coinTick, _saveManager}).Forget(); }

}  // namespace Implementations::UI
