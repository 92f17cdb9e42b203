#pragma once

#include "platform/content/ContentChecks.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/Waits.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Implementations::Path {

// What a step of a run is handed when it starts: calling it reports the step
// done. It also names the object the run belongs to, so a step that waits
// runs its own flow under that owner and ends with it. Every step of a run
// clears the same flag: a late call from an earlier step completes whichever
// step is current.
class StepDone {
public:
    StepDone(platform::Object& owner, std::shared_ptr<bool> running)
        : _owner(&owner), _running(std::move(running)) {}

    void operator()() const { *_running = false; }
    platform::Object& Owner() const { return *_owner; }

private:
    platform::Object* _owner;
    std::shared_ptr<bool> _running;
};

// Runs `steps` in order for `owner`: each step is marked running, injected
// through `container` (again every time a run reaches it), started with the
// run's StepDone, and waited for, tested once per frame. The first test comes
// at the next frame's flow phase, so every step costs at least one frame and
// n steps that finish at once take n frames. A step that never reports done
// holds the run there; a fault while a step is injected or started ends the
// run (the engine logs it). `beforeStep` sees each step before it starts and
// ends the run there by returning false.
template <class Step, class BeforeStep>
platform::Task RunSteps(platform::Object& owner, platform::Container& container,
                        const std::vector<std::unique_ptr<Step>>& steps, BeforeStep beforeStep) {
    auto running = std::make_shared<bool>(false);
    const bool* flag = running.get();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Step* step = steps[i].get();
        if (step == nullptr) {
            throw std::runtime_error("step " + std::to_string(i) + " of " + owner.DebugName() + " is empty");
        }
        if (!beforeStep(*step)) {
            co_return;
        }
        *running = true;
        container.InjectDynamic(*step);
        step->Execute(StepDone(owner, running));
        co_await platform::WaitWhile([flag] { return *flag; });
    }
}

// Content checks of an authored step list: an empty entry is a problem named
// `emptyEntry`; every other step runs its own checks.
template <class Step>
void CheckSteps(platform::ContentChecks& checks, std::string_view field,
                const std::vector<std::unique_ptr<Step>>& steps, std::string_view emptyEntry) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string where = platform::ContentChecks::Entry(field, i);
        if (steps[i] == nullptr) {
            checks.Problem(where, std::string(emptyEntry));
        } else {
            checks.Nested(where, *steps[i]);
        }
    }
}

template <class Step>
platform::Task RunSteps(platform::Object& owner, platform::Container& container,
                        const std::vector<std::unique_ptr<Step>>& steps) {
    return RunSteps(owner, container, steps, [](Step&) { return true; });
}

}  // namespace Implementations::Path
