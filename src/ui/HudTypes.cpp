/*
 * Ties the widget classes of the in-level display to the string names content knows them by. The
 * widget headers are included in full because each registration is a template instantiated on the
 * class itself.
 */
#include "ui/HudTypes.h"

#include "ui/AimController.h"
#include "ui/BaseScreen.h"
#include "ui/HealthController.h"
#include "ui/OverheatUI.h"
#include "ui/PathCounter.h"
#include "ui/RocketButton.h"
#include "ui/SpotController.h"
#include "ui/TargetPointer.h"

#include "assets/AssetsManager.h"
#include "game/SaveManager.h"

#include "platform/content/TypeRegistration.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::UI {

void RegisterHudTypes() {
    using platform::RegisterComponentType;
    // The string is separate from the C++ class name, so renaming a class must leave its string
    // alone.
    RegisterComponentType<BaseScreen>("BaseScreen");
    RegisterComponentType<AimController>("AimController");
    RegisterComponentType<HealthController>("HealthController");
    RegisterComponentType<OverheatUI>("OverheatUI");
    RegisterComponentType<PathCounter>("PathCounter");
    RegisterComponentType<RocketButton>("RocketButton");
    RegisterComponentType<SpotController>("SpotController");
    RegisterComponentType<TargetPointer>("TargetPointer");
}

}  // namespace Implementations::UI
