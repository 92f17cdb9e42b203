/*
 * Turns the level-start signal into a run over the route's steps. Construct subscribes,
 * ActionBinding launches StartSequence, and that ends in Activate, which hands the steps to
 * RunSteps. Two flags record which subscriptions are still held, so teardown removes just those.
 */
#include "route/PathController.h"

#include "platform/tasks/Waits.h"

#include <stdexcept>

namespace Implementations::Path {

void PathController::CheckContent(platform::ContentChecks& checks) const {
    CheckSteps(checks, "_pathBehaviors", _pathBehaviors, "empty route step");
}

void PathController::Construct(platform::Container& diContainer, platform::SignalBus& signalBus) {
    _diContainer = &diContainer;
    _signalBus = &signalBus;
    _signalBus->Subscribe<Game::FirstEnterSignal>(*this, &PathController::FirstEnterSignalHandler);
    _signalBus->Subscribe<Game::LevelStartedSignal>(*this, &PathController::ActionBinding);
    _waitingForFirstEnter = true;
    _waitingForStart = true;
}

void PathController::FirstEnterSignalHandler(Game::FirstEnterSignal /*signal*/) { _delay = true; }

void PathController::ActionBinding(Game::LevelStartedSignal /*signal*/) { StartSequence().Forget(); }

platform::Task PathController::StartSequence() {
    // Dropped before any wait, so a second start signal during the pause cannot launch a second
    // sequence.
    _signalBus->Unsubscribe<Game::LevelStartedSignal>(*this, &PathController::ActionBinding);
    _waitingForStart = false;
    _signalBus->Fire(Game::EnemyUpgradeSignal{false});
    if (!_delay) {
        co_await platform::Delay(StartPauseMilliseconds);
    }
    _signalBus->Unsubscribe<Game::FirstEnterSignal>(*this, &PathController::FirstEnterSignalHandler);
    _waitingForFirstEnter = false;
    _signalBus->Fire(Game::AimControllerSignal{true});
    _signalBus->Fire(Game::RocketLauncherActivateSignal{false});
    // Comes last because the first step starts inside this call, and the signals above have to go
    // out before it.
    Activate();
}

void PathController::Activate() {
    // RunSteps injects each step through the container, so a run cannot begin before Construct.
    if (_diContainer == nullptr) {
        throw std::logic_error("PathController " + GetGameObject().Name() + " ran without its Construct");
    }
    RunSteps(*this, *_diContainer, _pathBehaviors).Forget();
}

void PathController::OnDestroy() { Unsubscribe(); }

void PathController::Unsubscribe() {
    if (_signalBus == nullptr) {
        return;
    }
    // A destroy during the start pause finds this flag already false and drops just the
    // first-enter subscription.
    if (_waitingForStart) {
        _signalBus->Unsubscribe<Game::LevelStartedSignal>(*this, &PathController::ActionBinding);
        _waitingForStart = false;
    }
    if (_waitingForFirstEnter) {
        _signalBus->Unsubscribe<Game::FirstEnterSignal>(*this, &PathController::FirstEnterSignalHandler);
        _waitingForFirstEnter = false;
    }
}

}  // namespace Implementations::Path
