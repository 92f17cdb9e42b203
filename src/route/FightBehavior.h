#pragma once

#include "enemies/EnemyCounter.h"
#include "player/PlayerController.h"
#include "route/IPathBehavior.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/signals/SignalBus.h"

#include <vector>

namespace Implementations::Path::Behavior {

// A fight spot: stops the vehicle while any of its groups has enemies, says
// the fight began, waits for each group in turn to be cleared, then says it
// ended (unless authored to stay open) and goes on while the vehicle lives.
class FightBehavior final : public IPathBehavior {
public:
    static void Describe(platform::TypeSchema<FightBehavior>& schema) {
        schema.Field("_enemiesCounter", &FightBehavior::_enemiesCounter)
            .Field("_playerController", &FightBehavior::_playerController)
            .Field("_spotNumber", &FightBehavior::_spotNumber)
            .Field("_dontStopFight", &FightBehavior::_dontStopFight);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Construct(platform::SignalBus& signalBus) { _signalBus = &signalBus; }
    void Execute(StepDone callback) override;

private:
    static platform::Task Fight(platform::Object& owner, FightBehavior& step, StepDone done);

    std::vector<platform::Handle<EnemyControllers::EnemyCounter>> _enemiesCounter;
    platform::Handle<Characters::PlayerController> _playerController;
    int _spotNumber = 0;
    bool _dontStopFight = false;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Path::Behavior
