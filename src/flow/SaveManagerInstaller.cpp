/*
 * Binds the save service, then declares its signal on the injected bus.
 */
#include "flow/SaveManagerInstaller.h"

#include "game/SaveManager.h"


namespace Implementations::Game {
void SaveManagerInstaller::InstallBindings() {
    GetContainer().BindSingle<SaveManager>();
    DeclareOwnSignals();
}

}  // namespace Implementations::Game
