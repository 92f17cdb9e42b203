#include "game/UIManagerInstaller.h"

#include "platform/di/InjectorRegistry.h"

namespace Implementations::UI {
namespace {

// The composition root holds installers through their base; registering here
// lets the container inject this one. This file holds the class's virtual table,
// so it is linked whenever the type is used at all.
[[maybe_unused]] const auto Registered =
    platform::InjectorRegistry::Shared().RegisterInjectable<UIManagerInstaller>();

}  // namespace

void UIManagerInstaller::InstallBindings() {
    // UIManager (a single) and the authored _uiConfig screen table (a given
    // instance) are bound here once the screen manager exists.
}

}  // namespace Implementations::UI
