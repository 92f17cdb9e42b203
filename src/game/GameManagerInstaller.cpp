#include "game/GameManagerInstaller.h"

#include "game/GameManager.h"
#include "game/AnalyticsManager.h"
#include "game/LoadingManager.h"
#include "game/SaveManager.h"

#include "audio/AudioManager.h"
#include "progression/EconomicManager.h"
#include "ui/UIManager.h"

#include "platform/di/Container.h"

#include "platform/di/InjectorRegistry.h"

namespace Implementations::Game {
namespace {

// The composition root holds installers through their base; registering here
// lets the container inject this one. This file holds the class's virtual table,
// so it is linked whenever the type is used at all.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<GameManagerInstaller>();

}  // namespace

void GameManagerInstaller::InstallBindings() {
    GetContainer().BindSingle<GameManager>();
    DeclareOwnSignals();
}

}  // namespace Implementations::Game
