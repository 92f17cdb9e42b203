/*
 * Invokes the event stored under a key; an unknown key is ignored and adds no entry.
 */
#include "enemies/AnimationEventsHandler.h"

namespace Implementations::EnemyControllers {

void AnimationEventsHandler::InvokeEvent(std::string key) {
    if (const auto found = _events.find(key); found != _events.end()) {
        found->second.Invoke();
    }
}

}  // namespace Implementations::EnemyControllers
