/*
 * Picks the step list for the stored progress count and runs it, steered by signals. Awake fires
 * TutorialActivateSignal, which comes back through the bus to Execute; the runner's callback then
 * records each step as the current one, and NextBehavior passes the go-on to that step. A level
 * result, the rocket screen and destruction all lead to End, whose flag is checked both by Execute
 * and by the callback. Construct has to come before Awake, because it supplies the bus and the
 * save store.
 */
#include "route/Tutorial.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Implementations::Tutorials {

void Tutorial::CheckContent(platform::ContentChecks& checks) const {
    for (const auto& [key, steps] : _tutorialBehaviors) {
        Path::CheckSteps(checks, "_tutorialBehaviors." + key, steps, "empty tutorial step");
    }
}

void Tutorial::Construct(platform::Container& diContainer, platform::SignalBus& signalBus,
                         Game::SaveManager& saveManager) {
    _diContainer = &diContainer;
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _signalBus->Subscribe<Game::TutorialActivateSignal>(*this, &Tutorial::Execute);
    _signalBus->Subscribe<Game::TutorialNextBehaviorSignal>(*this, &Tutorial::NextBehavior);
    _signalBus->Subscribe<Game::GameplayResultSignal>(*this, &Tutorial::LevelResult);
    _signalBus->Subscribe<Game::GetRocketScreenSignal>(*this, &Tutorial::RocketScreen);
}

void Tutorial::Awake() {
    // Construct sets the bus and the store together, so this return also keeps the Fire below away
    // from a null bus.
    if (_saveManager == nullptr) {
        platform::LogError("Tutorial {} came up without its Construct; it runs nothing", GetGameObject().Name());
        return;
    }
    const int counterLevel = _saveManager->GetParameter(CounterLevelKey, 0);
    for (const int level : _levelTutorial) {
        if (level == counterLevel) {
            // With 3 stored and 3 in _levelTutorial, the signal carries 3 and Execute looks up the
            // list "Level 3".
            _signalBus->Fire(Game::TutorialActivateSignal{counterLevel});
        }
    }
}

void Tutorial::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<Game::TutorialActivateSignal>(*this, &Tutorial::Execute);
        _signalBus->Unsubscribe<Game::TutorialNextBehaviorSignal>(*this, &Tutorial::NextBehavior);
        _signalBus->Unsubscribe<Game::GameplayResultSignal>(*this, &Tutorial::LevelResult);
        _signalBus->Unsubscribe<Game::GetRocketScreenSignal>(*this, &Tutorial::RocketScreen);
    }
    // Outside the bus test, since End needs only the step lists and the flag.
    End();
}

void Tutorial::LevelResult(Game::GameplayResultSignal /*signal*/) { End(); }

void Tutorial::RocketScreen(Game::GetRocketScreenSignal /*signal*/) { End(); }

void Tutorial::End() {
    // Set before the steps are undone, so a run that asks for its next step during the loop is
    // already refused.
    _ended = true;
    // Every list, not only the one that ran: a step never run has nothing to take back.
    for (const auto& [key, steps] : _tutorialBehaviors) {
        for (const auto& step : steps) {
            if (step != nullptr) {
                step->EndWithLevel();
            }
        }
    }
}

const Tutorial::StepList* Tutorial::GetTutorial(std::string_view key) const {
    const auto found = _tutorialBehaviors.find(std::string(key));
    // The pointer leads into the map itself; std::map keeps it valid while other keys are added,
    // until this entry is erased.
    return found != _tutorialBehaviors.end() ? &found->second : nullptr;
}

void Tutorial::Execute(Game::TutorialActivateSignal signal) {
    const StepList* steps = GetTutorial(fmt::format("Level {}", signal.levelNumber));
    // A level without a list is a normal case and starts nothing, and once _ended is set no later
    // signal can start a run.
    if (steps == nullptr || _ended) {
        return;
    }
    Path::RunSteps(*this, *_diContainer, *steps, [this](ITutorialBehavior& step) {
        // Asked again for each step, because the level may have ended while the previous step was
        // waiting.
        if (_ended) {
            return false;
        }
        _tutorialTempBehavior = &step;
        return true;
    }).Forget();
}

void Tutorial::NextBehavior(Game::TutorialNextBehaviorSignal /*signal*/) {
    // Null until a first step has been started, so a signal that comes earlier is dropped.
    if (_tutorialTempBehavior != nullptr) {
        _tutorialTempBehavior->NextBehavior();
    }
}

}  // namespace Implementations::Tutorials
