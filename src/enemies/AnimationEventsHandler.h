#pragma once

#include "platform/content/AuthoredEvent.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <map>
#include <string>

namespace Implementations::EnemyControllers {

// Lets authored animation events run authored events by key.
class AnimationEventsHandler final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<AnimationEventsHandler>& schema) {
        schema.Field("_events", &AnimationEventsHandler::_events)
            .Method("InvokeEvent", &AnimationEventsHandler::InvokeEvent);
    }

    // Runs the event stored under `key`; a key the table lacks does nothing.
    void InvokeEvent(std::string key);

private:
    std::map<std::string, platform::AuthoredEvent> _events;
};

}  // namespace Implementations::EnemyControllers
