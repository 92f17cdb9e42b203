#pragma once

#include "route/ICutSceneState.h"

#include "platform/content/TypeSchema.h"

namespace Implementations::CutScenes::States {

// A pause of an authored time of scaled game time.
class WaitState final : public ICutSceneState {
public:
    static void Describe(platform::TypeSchema<WaitState>& schema) {
        schema.Field("_delaySeconds", &WaitState::_delaySeconds);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Execute(StepDone callback) override;

private:
    float _delaySeconds = 0.0f;
};

}  // namespace Implementations::CutScenes::States
