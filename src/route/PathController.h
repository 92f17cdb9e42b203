#pragma once

#include "game/Signals.h"
#include "route/IPathBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <vector>

namespace Implementations::Path {

// The level's route: when the player presses start it switches enemy growth
// off, pauses (not in first-level mode), shows the reticle, switches rocket
// mode off and runs its authored steps one after another.
class PathController final : public platform::Component {
public:
    static constexpr int StartPauseMilliseconds = 2000;

    static void Describe(platform::TypeSchema<PathController>& schema) {
        schema.Field("_pathBehaviors", &PathController::_pathBehaviors).Method("Activate", &PathController::Activate);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    PathController() = default;
    // Owns its steps, so it is never cloned.
    PathController(const PathController&) = delete;

    // Subscribes FirstEnterSignalHandler, then ActionBinding.
    void Construct(platform::Container& diContainer, platform::SignalBus& signalBus);
    void FirstEnterSignalHandler(Game::FirstEnterSignal signal);
    // The start sequence; the route starts once.
    void ActionBinding(Game::LevelStartedSignal signal);
    // Starts one run over the steps; the first step starts inside the call.
    void Activate();

    // A route destroyed before its level started leaves the bus clean.
    void OnDestroy() override;

    const std::vector<std::unique_ptr<IPathBehavior>>& Steps() const { return _pathBehaviors; }
    // Appends a step, as authoring does.
    void AddStep(std::unique_ptr<IPathBehavior> step) { _pathBehaviors.push_back(std::move(step)); }

private:
    platform::Task StartSequence();
    void Unsubscribe();

    std::vector<std::unique_ptr<IPathBehavior>> _pathBehaviors;
    platform::Container* _diContainer = nullptr;
    platform::SignalBus* _signalBus = nullptr;
    // True means the start pause is skipped (first-level mode).
    bool _delay = false;
    bool _waitingForFirstEnter = false;
    bool _waitingForStart = false;
};

}  // namespace Implementations::Path
