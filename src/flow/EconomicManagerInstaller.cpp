/*
 * Registers EconomicManager as a single, then declares the signals listed in its base class.
 */
#include "flow/EconomicManagerInstaller.h"

#include "progression/EconomicManager.h"


namespace Implementations::Game {
void EconomicManagerInstaller::InstallBindings() {
    GetContainer().BindSingle<Implementations::Progression::EconomicManager>();
    DeclareOwnSignals();
}

}  // namespace Implementations::Game
