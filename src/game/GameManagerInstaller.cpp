/*
 * Binds the game manager as a single and then declares this installer's signals, for which
 * Construct must already have stored the signal bus.
 */
#include "game/GameManagerInstaller.h"

#include "game/GameManager.h"
#include "game/AnalyticsManager.h"
#include "game/LoadingManager.h"
#include "game/SaveManager.h"

#include "audio/AudioManager.h"
#include "progression/EconomicManager.h"
#include "ui/UIManager.h"

#include "platform/di/Container.h"


namespace Implementations::Game {
void GameManagerInstaller::InstallBindings() {
    GetContainer().BindSingle<GameManager>();
    DeclareOwnSignals();
}

}  // namespace Implementations::Game
