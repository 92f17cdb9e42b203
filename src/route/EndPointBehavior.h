#pragma once

#include "game/LevelResultLatch.h"
#include "game/SaveManager.h"
#include "player/PlayerController.h"
#include "route/IPathBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/signals/SignalBus.h"

#include <string_view>

namespace Implementations::Path::Behavior {

// The route's end: the perfect-fight praise when the vehicle took no damage,
// then after 1500 ms the level's result — the rocket-unlock screen while no
// level has been won yet, else the win (a loss in a test scene).
class EndPointBehavior final : public IPathBehavior {
public:
    static constexpr std::string_view Health = "hp";
    static constexpr std::string_view CounterLevelKey = "CounterLevel";
    static constexpr int ResultDelayMilliseconds = 1500;

    static void Describe(platform::TypeSchema<EndPointBehavior>& schema) {
        schema.Field("_testScene", &EndPointBehavior::_testScene)
            .Field("_playerController", &EndPointBehavior::_playerController);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager, Game::LevelResultLatch& latch);
    void Execute(StepDone callback) override;

private:
    static platform::Task Finish(platform::Object& owner, EndPointBehavior& step, StepDone done);

    bool _testScene = false;
    platform::Handle<Characters::PlayerController> _playerController;
    platform::SignalBus* _signalBus = nullptr;
    Game::SaveManager* _saveManager = nullptr;
    Game::LevelResultLatch* _latch = nullptr;
};

}  // namespace Implementations::Path::Behavior
