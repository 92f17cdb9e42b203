/*
 * Releases the current tutorial step by signal, then finishes its own route step without waiting.
 */
#include "route/TutorialNextBehavior.h"

#include "game/Signals.h"

namespace Implementations::Path::Behaviors {

void TutorialNextBehavior::Execute(StepDone callback) {
    _signalBus->Fire(Game::TutorialNextBehaviorSignal{});
    callback();
}

}  // namespace Implementations::Path::Behaviors
