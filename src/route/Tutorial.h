#pragma once

#include "game/SaveManager.h"
#include "game/Signals.h"
#include "route/ITutorialBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Implementations::Tutorials {

// The level's tutorial: step lists keyed "Level {n}" by the progress count
// "CounterLevel". When its object comes up it starts the list for the stored
// count if the level lists that count, and runs it with the step runner.
// It ends with its level: at the level's result (or the rocket-unlock
// screen) its runs stop before their next step and every step takes back
// what it left on screen, so the result screen runs at normal speed with no
// dimming and no hint over it.
class Tutorial final : public platform::Component {
public:
    static constexpr std::string_view CounterLevelKey = "CounterLevel";
    using StepList = std::vector<std::unique_ptr<ITutorialBehavior>>;

    static void Describe(platform::TypeSchema<Tutorial>& schema) {
        schema.Field("_tutorialBehaviors", &Tutorial::_tutorialBehaviors)
            .Field("_levelTutorial", &Tutorial::_levelTutorial);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    Tutorial() = default;
    // Owns its steps, so it is never cloned.
    Tutorial(const Tutorial&) = delete;

    // Subscribes Execute, then NextBehavior, then the two ends of a level.
    void Construct(platform::Container& diContainer, platform::SignalBus& signalBus, Game::SaveManager& saveManager);
    // The start test: one TutorialActivateSignal per `_levelTutorial` entry
    // equal to the stored "CounterLevel".
    void Awake() override;
    // Unsubscribes and ends the tutorial: a level left while its tutorial
    // dims the game gives the next level its normal speed back.
    void OnDestroy() override;

    // The list stored under `key`, or null.
    const StepList* GetTutorial(std::string_view key) const;
    void Execute(Game::TutorialActivateSignal signal);
    void NextBehavior(Game::TutorialNextBehaviorSignal signal);
    void LevelResult(Game::GameplayResultSignal signal);
    void RocketScreen(Game::GetRocketScreenSignal signal);

    ITutorialBehavior* CurrentStep() const { return _tutorialTempBehavior; }
    // Appends a step to the list of `key` and lists `levels`, as authoring does.
    void AddStep(const std::string& key, std::unique_ptr<ITutorialBehavior> step) {
        _tutorialBehaviors[key].push_back(std::move(step));
    }
    void SetLevelTutorial(std::vector<int> levels) { _levelTutorial = std::move(levels); }

private:
    // Stops the runs before their next step and takes back what the steps left.
    void End();

    std::map<std::string, StepList> _tutorialBehaviors;
    ITutorialBehavior* _tutorialTempBehavior = nullptr;
    std::vector<int> _levelTutorial;
    bool _ended = false;
    platform::Container* _diContainer = nullptr;
    platform::SignalBus* _signalBus = nullptr;
    Game::SaveManager* _saveManager = nullptr;
};

}  // namespace Implementations::Tutorials
