#pragma once

#include "ui/MissingPartLog.h"

#include "game/Signals.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"

#include <map>
#include <string>
#include <string_view>

namespace platform {
class SignalBus;
}  // namespace platform

namespace Implementations::Game {
class SaveManager;
}  // namespace Implementations::Game

namespace Implementations::UI {

// The route-progress bar, 0 at the route's start and 1 at its end, with the
// fight-spot marks of the level being played: one authored group of marks per
// level name ("Level 3"), of which only the current level's is switched on.
class PathCounter final : public platform::Component {
public:
    static constexpr std::string_view CurrentLevelKey = "CurrentLevel";

    static void Describe(platform::TypeSchema<PathCounter>& schema) {
        schema.Field("_spots", &PathCounter::_spots).Field("_pathSlider", &PathCounter::_pathSlider);
    }

    // Subscribes UpdateSliderValue; OnDestroy unsubscribes.
    void Construct(platform::SignalBus& signalBus, Implementations::Game::SaveManager& saveManager);

    // Switches on the marks of "Level {0}" with the stored "CurrentLevel"
    // (0 when unset); the other levels' groups stay as authored.
    void Start() override;

    // The group of marks stored under the level name; null when there is none.
    platform::GameObject* GetSpots(const std::string& key) const;

    void UpdateSliderValue(Implementations::Game::PathCounterSignal signal);

    // Names each authored part that is missing, for content validation.
    void CheckContent(platform::ContentChecks& checks) const;
    void OnDestroy() override;

private:
    std::map<std::string, platform::Handle<platform::GameObject>> _spots;
    platform::Handle<platform::Slider> _pathSlider;
    platform::SignalBus* _signalBus = nullptr;
    Implementations::Game::SaveManager* _saveManager = nullptr;
    MissingPartLog _missingSlider;
};

}  // namespace Implementations::UI
