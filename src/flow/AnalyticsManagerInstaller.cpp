/*
 * Registers AnalyticsManager in the container as a single under its own type.
 */
#include "flow/AnalyticsManagerInstaller.h"

#include "game/AnalyticsManager.h"


namespace Implementations::Game {
void AnalyticsManagerInstaller::InstallBindings() {
    GetContainer().BindSingle<AnalyticsManager>();
}

}  // namespace Implementations::Game
