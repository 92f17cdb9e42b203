#include "debug/DebugTypes.h"

#include "debug/FpsCounter.h"
#include "debug/FpsDisplay.h"
#include "debug/FpsOverlayToggle.h"

#include "platform/content/TypeRegistration.h"
#include "platform/di/Container.h"

void RegisterDebugTypes() {
    platform::RegisterComponentType<FpsCounter>("FpsCounter");
    platform::RegisterComponentType<FpsDisplay>("FpsDisplay");
    platform::RegisterComponentType<FpsOverlayToggle>("FpsOverlayToggle");
}
