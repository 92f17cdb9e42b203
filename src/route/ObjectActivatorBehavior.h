#pragma once

#include "route/ITutorialBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace Implementations::Tutorials {

// Shows or hides an authored object, then waits until it may go on (at once
// when authored to). What it showed goes again when the level ends first.
class ObjectActivatorBehavior final : public ITutorialBehavior {
public:
    static void Describe(platform::TypeSchema<ObjectActivatorBehavior>& schema) {
        schema.Field("_gameObject", &ObjectActivatorBehavior::_gameObject)
            .Field("_objectActive", &ObjectActivatorBehavior::_objectActive)
            .Field("_autoNextBehavior", &ObjectActivatorBehavior::_autoNextBehavior);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Execute(StepDone action) override;
    // Hides the object again if this step showed it.
    void EndWithLevel() override;

private:
    static platform::Task Run(platform::Object& owner, ObjectActivatorBehavior& step, StepDone action);

    platform::Handle<platform::GameObject> _gameObject;
    bool _objectActive = false;
    bool _autoNextBehavior = false;
    bool _shown = false;
};

}  // namespace Implementations::Tutorials
