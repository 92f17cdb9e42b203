#include "route/ButtonPressBehavior.h"

#include "game/Signals.h"

#include "platform/tasks/Waits.h"

#include <stdexcept>

namespace Implementations::Tutorials {

void ButtonPressBehavior::CheckContent(platform::ContentChecks& checks) const {
    if (!_button) {
        checks.Problem("_button", "the step needs the button it waits for");
    }
}

void ButtonPressBehavior::Execute(StepDone action) {
    platform::Object& owner = action.Owner();
    WaitForPress(owner, *this, std::move(action)).Forget();
}

void ButtonPressBehavior::Press() {
    _press = true;
    _signalBus->Fire(Game::TutorialNextBehaviorSignal{});
}

platform::Task ButtonPressBehavior::WaitForPress(platform::Object& /*owner*/, ButtonPressBehavior& step,
                                                 StepDone action) {
    platform::Button* button = step._button.get();
    if (button == nullptr) {
        throw std::runtime_error("ButtonPressBehavior has no button to wait for");
    }
    const std::uint64_t listener = button->AddListener([&step] { step.Press(); });
    const bool* pressed = &step._press;
    co_await platform::WaitUntil([pressed] { return *pressed; });
    if (platform::Button* still = step._button.get()) {
        still->RemoveListener(listener);
    }
    action();
}

}  // namespace Implementations::Tutorials
