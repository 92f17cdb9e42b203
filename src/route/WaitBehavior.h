#pragma once

#include "route/IPathBehavior.h"

#include "platform/content/TypeSchema.h"

namespace Implementations::Path::Behavior {

// Holds the route for an authored time of scaled game time.
class WaitBehavior final : public IPathBehavior {
public:
    static void Describe(platform::TypeSchema<WaitBehavior>& schema) {
        schema.Field("_delaySeconds", &WaitBehavior::_delaySeconds);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Execute(StepDone callback) override;

private:
    float _delaySeconds = 0.0f;
};

}  // namespace Implementations::Path::Behavior
