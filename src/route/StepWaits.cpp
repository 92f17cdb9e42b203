/*
 * Turns waits into completion reports: a step's StepDone is held in a flow until time has passed
 * or a flag is set.
 */
#include "route/StepWaits.h"

#include "platform/core/Log.h"
#include "platform/tasks/Waits.h"

namespace Implementations::Path {

int WaitMilliseconds(float seconds) {
    // Written as a negated >= so that NaN, for which >= is false, also lands here and waits 0 ms.
    if (!(seconds >= 0.0f)) {
        platform::LogError("a step wait of {} s counts as 0", seconds);
        return 0;
    }
    return static_cast<int>(seconds * 1000.0f);
}

void CheckWaitSeconds(platform::ContentChecks& checks, std::string_view field, float seconds) {
    if (!(seconds >= 0.0f)) {
        checks.Problem(field, "a wait cannot be negative");
    }
}

namespace {

platform::Task WaitThenDone(platform::Object& /*owner*/, float seconds, StepDone done) {
    co_await platform::Delay(WaitMilliseconds(seconds));
    done();
}

}  // namespace

void StartWait(float seconds, StepDone done) {
    platform::Object& owner = done.Owner();
    WaitThenDone(owner, seconds, std::move(done)).Forget();
}

platform::Task WaitFlagThenDone(platform::Object& /*owner*/, const bool& flag, StepDone done) {
    // The lambda reads the step's own flag through this pointer; a copied bool would never show a
    // later change.
    const bool* raised = &flag;
    co_await platform::WaitUntil([raised] { return *raised; });
    done();
}

}  // namespace Implementations::Path
