#include "route/Tutorial.h"

#include "route/FadeScreenBehavior.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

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
}

void Tutorial::Awake() {
    if (_saveManager == nullptr) {
        platform::LogError("Tutorial {} came up without its Construct; it runs nothing", GetGameObject().Name());
        return;
    }
    const int counterLevel = _saveManager->GetParameter(CounterLevelKey, 0);
    for (const int level : _levelTutorial) {
        if (level == counterLevel) {
            _signalBus->Fire(Game::TutorialActivateSignal{counterLevel});
        }
    }
}

void Tutorial::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<Game::TutorialActivateSignal>(*this, &Tutorial::Execute);
        _signalBus->Unsubscribe<Game::TutorialNextBehaviorSignal>(*this, &Tutorial::NextBehavior);
    }
    for (const auto& [key, steps] : _tutorialBehaviors) {
        for (const auto& step : steps) {
            if (const auto* fade = dynamic_cast<const FadeScreenBehavior*>(step.get()); fade != nullptr) {
                fade->RestoreTimeScale();
            }
        }
    }
}

const Tutorial::StepList* Tutorial::GetTutorial(std::string_view key) const {
    const auto found = _tutorialBehaviors.find(std::string(key));
    return found != _tutorialBehaviors.end() ? &found->second : nullptr;
}

void Tutorial::Execute(Game::TutorialActivateSignal signal) {
    const StepList* steps = GetTutorial(fmt::format("Level {}", signal.levelNumber));
    if (steps == nullptr) {
        return;
    }
    Path::RunSteps(*this, *_diContainer, *steps, [this](ITutorialBehavior& step) { _tutorialTempBehavior = &step; })
        .Forget();
}

void Tutorial::NextBehavior(Game::TutorialNextBehaviorSignal /*signal*/) {
    if (_tutorialTempBehavior != nullptr) {
        _tutorialTempBehavior->NextBehavior();
    }
}

}  // namespace Implementations::Tutorials
