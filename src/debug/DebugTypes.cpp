/*
 * Binds the names that content uses to the debug components: the frame-rate counter with its
 * display and toggle, and the physics and shooting test tools. Each string must match the type
 * name stored in content.
 */
#include "debug/DebugTypes.h"

#include "debug/Force.h"
#include "debug/FpsCounter.h"
#include "debug/FpsDisplay.h"
#include "debug/FpsOverlayToggle.h"
#include "debug/Record.h"
#include "debug/TestShoot.h"

#include "platform/content/TypeRegistration.h"
#include "platform/di/Container.h"

void RegisterDebugTypes() {
    platform::RegisterComponentType<FpsCounter>("FpsCounter");
    platform::RegisterComponentType<FpsDisplay>("FpsDisplay");
    platform::RegisterComponentType<FpsOverlayToggle>("FpsOverlayToggle");
    platform::RegisterComponentType<Record>("Record");
    platform::RegisterComponentType<Force>("Force");
    platform::RegisterComponentType<TestShoot>("TestShoot");
}
