#include "app/GameTypeRegistry.h"

#include "game/GameTypes.h"

namespace app {

void RegisterAllTypes() { Implementations::Game::RegisterGameTypes(); }

}  // namespace app
