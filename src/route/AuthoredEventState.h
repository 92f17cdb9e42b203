#pragma once

#include "route/ICutSceneState.h"

#include "platform/content/AuthoredEvent.h"
#include "platform/content/TypeSchema.h"

namespace Implementations::CutScenes::States {

// Runs an authored event and goes on at once; a fault in a call ends the run.
class AuthoredEventState final : public ICutSceneState {
public:
    static void Describe(platform::TypeSchema<AuthoredEventState>& schema) {
        schema.Field("_cutSceneEvent", &AuthoredEventState::_cutSceneEvent);
    }

    void Execute(StepDone callback) override {
        _cutSceneEvent.Invoke();
        callback();
    }

private:
    platform::AuthoredEvent _cutSceneEvent;
};

}  // namespace Implementations::CutScenes::States
