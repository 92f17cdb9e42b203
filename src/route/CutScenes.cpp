/*
 * Runs a list of authored states as a task: Activate checks its preconditions, then Run waits a
 * frame and hands the list to Path::RunSteps. Construct must come before Activate, which needs the
 * container.
 */
#include "route/CutScenes.h"

#include "platform/core/GameObject.h"
#include "platform/tasks/Waits.h"

#include <stdexcept>

namespace Implementations::CutScenes {

void CutScenes::CheckContent(platform::ContentChecks& checks) const {
    Path::CheckSteps(checks, "_cutSceneBehaviors", _cutSceneBehaviors, "empty cut-scene state");
}

void CutScenes::Start() {
    if (_autoActivate) {
        Activate();
    }
}

void CutScenes::Activate() {
    // Tested before the container, so an inactive object returns quietly even without Construct.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (_diContainer == nullptr) {
        throw std::logic_error("CutScenes " + GetGameObject().Name() + " ran without its Construct");
    }
    Run().Forget();
}

platform::Task CutScenes::Run() {
    co_await platform::NextFrame();
    co_await Path::RunSteps(*this, *_diContainer, _cutSceneBehaviors);
}

}  // namespace Implementations::CutScenes
