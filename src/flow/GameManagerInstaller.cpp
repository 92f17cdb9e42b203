/*
 * Binds the latch that GameManager takes, and the manager both as itself and as ILevelFlow, so a
 * request for either type reaches one object; then declares the signals listed in the header.
 */
#include "flow/GameManagerInstaller.h"

#include "flow/GameManager.h"
#include "game/AnalyticsManager.h"
#include "game/LevelResultLatch.h"
#include "flow/LoadingManager.h"
#include "game/SaveManager.h"

#include "audio/AudioManager.h"
#include "progression/EconomicManager.h"
#include "ui/UIManager.h"

#include "platform/di/Container.h"


namespace Implementations::Game {
void GameManagerInstaller::InstallBindings() {
    GetContainer().BindSingle<LevelResultLatch>();
    GetContainer().BindSingle<GameManager, ILevelFlow>();
    DeclareOwnSignals();
}

}  // namespace Implementations::Game
