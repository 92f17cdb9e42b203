/*
 * Registers the upgrade and money classes with the platform, each under a fixed name.
 */
#include "progression/ProgressionTypes.h"

#include "progression/MoneyPanel.h"
#include "progression/ProgressionConfig.h"
#include "progression/ProgtressionScreen.h"
#include "progression/UpgradeButton.h"

#include "platform/content/TypeRegistration.h"

namespace Implementations::Progression {

void RegisterProgressionTypes() {
    // ProgressionConfig has no component base, so it takes the plain registration, unlike
    // MoneyPanel and ProgtressionScreen.
    platform::RegisterPlainType<ProgressionConfig>("ProgressionConfig");
    platform::RegisterComponentType<MoneyPanel>("MoneyPanel");
    platform::RegisterComponentType<UpgradeButton>("UpgradeButton");
    platform::RegisterComponentType<ProgtressionScreen>("ProgtressionScreen");
}

}  // namespace Implementations::Progression
