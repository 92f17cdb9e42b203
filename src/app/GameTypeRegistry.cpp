#include "app/GameTypeRegistry.h"

#include "game/GameTypes.h"

#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace app {

void RegisterAllTypes() {
    platform::RegisterUiTypes();
    platform::RegisterRenderTypes();
    Implementations::Game::RegisterGameTypes();
}

}  // namespace app
