#include "route/ButtonPressBehavior.h"

#include "game/Signals.h"

#include "platform/tasks/Waits.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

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

namespace {

// The press listener's stay on the button: it goes with the wait, however the
// wait ends (the step done, or its tutorial gone mid-wait).
struct PressListener {
    platform::Handle<platform::Button> button;
    std::uint64_t id = 0;

    PressListener(platform::Button& on, platform::Button::Listener listener)
        : button(on), id(on.AddListener(std::move(listener))) {}
    PressListener(const PressListener&) = delete;
    PressListener& operator=(const PressListener&) = delete;
    ~PressListener() {
        if (platform::Button* still = button.get()) {
            still->RemoveListener(id);
        }
    }
};

}  // namespace

platform::Task ButtonPressBehavior::WaitForPress(platform::Object& owner, ButtonPressBehavior& step,
                                                 StepDone action) {
    platform::Button* button = step._button.get();
    if (button == nullptr) {
        throw std::runtime_error("ButtonPressBehavior has no button to wait for");
    }
    {
        // The button may outlive the tutorial that owns the step: the listener
        // reaches the step only while that tutorial is alive.
        const PressListener listener(*button, [tutorial = platform::Handle<platform::Object>(owner), self = &step] {
            if (tutorial.alive()) {
                self->Press();
            }
        });
        const bool* pressed = &step._press;
        co_await platform::WaitUntil([pressed] { return *pressed; });
    }
    action();
}

}  // namespace Implementations::Tutorials
