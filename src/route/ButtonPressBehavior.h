#pragma once

#include "route/ITutorialBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/Button.h"

namespace Implementations::Tutorials {

// Waits for a press of an authored button; the press also lets the current
// step go on. Presses before the step runs do not count.
class ButtonPressBehavior final : public ITutorialBehavior {
public:
    static void Describe(platform::TypeSchema<ButtonPressBehavior>& schema) {
        schema.Field("_button", &ButtonPressBehavior::_button);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }
    void Execute(StepDone action) override;
    // The button's listener while the step runs. `_press` is never reset.
    void Press();

private:
    static platform::Task WaitForPress(platform::Object& owner, ButtonPressBehavior& step, StepDone action);

    platform::Handle<platform::Button> _button;
    bool _press = false;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Tutorials
