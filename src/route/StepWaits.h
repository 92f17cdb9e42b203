#pragma once

#include "route/StepRunner.h"

#include "platform/tasks/Task.h"

#include <string_view>

namespace Implementations::Path {

// The whole milliseconds of an authored wait, truncated toward zero in single
// precision (0.0019 s is 1 ms, 0.0009 s is 0 ms). A negative wait, which
// content validation refuses, counts as 0 and is logged.
int WaitMilliseconds(float seconds);

// The content check of an authored wait field.
void CheckWaitSeconds(platform::ContentChecks& checks, std::string_view field, float seconds);

// Starts a wait of `seconds` of scaled game time under the run's owner, after
// which the step reports done.
void StartWait(float seconds, StepDone done);

// Waits until `flag` is set, tested once per frame, then reports done. The
// flag belongs to a step the owner holds, so it lives as long as the flow.
platform::Task WaitFlagThenDone(platform::Object& owner, const bool& flag, StepDone done);

}  // namespace Implementations::Path
