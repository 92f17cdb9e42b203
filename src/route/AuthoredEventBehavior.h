#pragma once

#include "route/IPathBehavior.h"

#include "platform/content/AuthoredEvent.h"
#include "platform/content/TypeSchema.h"

namespace Implementations::Path::Behavior {

// Runs an authored event (each call in order) and goes on at once, whatever
// the calls started. A fault in a call ends the route's run.
class AuthoredEventBehavior final : public IPathBehavior {
public:
    static void Describe(platform::TypeSchema<AuthoredEventBehavior>& schema) {
        schema.Field("_event", &AuthoredEventBehavior::_event);
    }

    void Execute(StepDone callback) override {
        _event.Invoke();
        callback();
    }

private:
    platform::AuthoredEvent _event;
};

}  // namespace Implementations::Path::Behavior
