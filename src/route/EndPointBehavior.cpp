#include "route/EndPointBehavior.h"

#include "game/LevelResult.h"
#include "game/Signals.h"

#include "platform/tasks/Waits.h"

#include <stdexcept>

namespace Implementations::Path::Behavior {

void EndPointBehavior::CheckContent(platform::ContentChecks& checks) const {
    if (!_playerController) {
        checks.Problem("_playerController", "the end point needs the vehicle");
    }
}

void EndPointBehavior::Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager,
                                 Game::LevelResultLatch& latch) {
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _latch = &latch;
}

void EndPointBehavior::Execute(StepDone callback) {
    platform::Object& owner = callback.Owner();
    Finish(owner, *this, std::move(callback)).Forget();
}

platform::Task EndPointBehavior::Finish(platform::Object& /*owner*/, EndPointBehavior& step, StepDone done) {
    const Characters::PlayerController* vehicle = step._playerController.get();
    if (vehicle == nullptr) {
        throw std::runtime_error("EndPointBehavior has no vehicle");
    }
    // Exact equality on purpose: any hit at all spoils the perfect fight.
    if (vehicle->health() == step._saveManager->GetParameter(Health, vehicle->health())) {
        step._signalBus->Fire(Game::PraiseIconsSignal{Game::PraiseIconsSignal::namePraise::perfectFight});
    }
    co_await platform::Delay(ResultDelayMilliseconds);
    step._signalBus->Fire(Game::CanShootSignal{false});
    // A vehicle that died during the wait has its own result on the way.
    vehicle = step._playerController.get();
    if (vehicle == nullptr || vehicle->isDead()) {
        co_return;
    }
    if (step._saveManager->GetParameter(CounterLevelKey, 0) < 2) {
        if (step._latch->TryShut()) {
            step._signalBus->Fire(Game::GetRocketScreenSignal{});
        }
        co_return;  // the rocket-unlock screen reports the win when it closes
    }
    if (step._latch->TryShut()) {
        Game::SendLevelResult(*step._signalBus, *step._saveManager, !step._testScene);
        done();
    }
}

}  // namespace Implementations::Path::Behavior
