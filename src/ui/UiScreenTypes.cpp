/*
 * Binds type names to the C++ classes of the UI: components first, then the instantiate contracts,
 * then the plain config type. It runs straight through and keeps no state of its own, so these
 * names can be resolved only after the call.
 */
#include "ui/UiScreenTypes.h"

#include "ui/BloodScreen.h"
#include "ui/GetRocketScreen.h"
#include "ui/LoadingScreen.h"
#include "ui/LoseScreen.h"
#include "ui/PraiseIcons.h"
#include "ui/UIConfig.h"
#include "ui/UIContainer.h"
#include "ui/UIContainerProvider.h"
#include "ui/UIManager.h"
#include "ui/WinScreen.h"

#include "assets/AssetsManager.h"
#include "assets/ContractRegistration.h"
#include "game/SaveManager.h"

#include "platform/content/TypeRegistration.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::UI {

void RegisterUiScreenTypes() {
    using platform::RegisterComponentType;
    RegisterComponentType<UIContainer>("UIContainer");
    RegisterComponentType<UIContainerProvider>("UIContainerProvider");
    RegisterComponentType<LoadingScreen>("LoadingScreen");
    RegisterComponentType<BloodScreen>("BloodScreen");
    RegisterComponentType<GetRocketScreen>("GetRocketScreen");
    RegisterComponentType<WinScreen>("WinScreen");
    RegisterComponentType<LoseScreen>("LoseScreen");
    RegisterComponentType<PraiseIcons>("PraiseIcons");
    // UIScreen is abstract, so it gets contracts but no component entry; the concrete screens are
    // the components registered above.
    Implementations::Assets::RegisterInstantiateContracts<UIScreen>("UIScreen");
    Implementations::Assets::RegisterInstantiateContracts<UIContainer>("UIContainer");
    platform::RegisterPlainType<UIConfig>("UIConfig");
}

}  // namespace Implementations::UI
