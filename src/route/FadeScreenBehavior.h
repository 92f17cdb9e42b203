#pragma once

#include "route/ITutorialBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <vector>

namespace Implementations::Tutorials {

// Dims the screen for a hint: shows the overlay, lifts the authored objects
// into it, releases the aim and slows the whole game to a quarter; the step
// authored to switch it off restores the speed and puts the objects back.
class FadeScreenBehavior final : public ITutorialBehavior {
public:
    static constexpr float DimmedTimeScale = 0.25f;

    static void Describe(platform::TypeSchema<FadeScreenBehavior>& schema) {
        schema.Field("_fadeScreen", &FadeScreenBehavior::_fadeScreen)
            .Field("_parent", &FadeScreenBehavior::_parent)
            .Field("_transformObject", &FadeScreenBehavior::_transformObject)
            .Field("_fadeActivate", &FadeScreenBehavior::_fadeActivate)
            .Field("_autoNextBehavior", &FadeScreenBehavior::_autoNextBehavior);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Execute(StepDone action) override;
    // When this step's dimming is still in force: the normal speed comes
    // back, the objects it lifted return to where it lifted them from and
    // the overlay goes.
    void EndWithLevel() override;

private:
    static platform::Task Run(platform::Object& owner, FadeScreenBehavior& step, StepDone action);

    platform::Handle<platform::Transform> _fadeScreen;
    std::vector<platform::Handle<platform::Transform>> _parent;
    std::vector<platform::Handle<platform::Transform>> _transformObject;
    bool _fadeActivate = false;
    bool _autoNextBehavior = false;
    // Where each lifted object was before this step lifted it.
    std::vector<platform::Handle<platform::Transform>> _liftedFrom;
    bool _dimmed = false;
};

}  // namespace Implementations::Tutorials
