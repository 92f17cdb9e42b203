/*
 * Runs one fight of the route as a flow that outlives Execute. Fight checks its groups and halts
 * the vehicle, fires the start signal, waits the groups out one by one and calls `done` last, so
 * the route stays at this step until then. It reads its handles again after waits, since enemies
 * and vehicle can go away between frames.
 */
#include "route/FightBehavior.h"

#include "enemies/EnemyBody.h"
#include "game/Signals.h"
#include "player/States/CharacterIdleBehavior.h"

#include "platform/tasks/Waits.h"

#include <stdexcept>
#include <string>

namespace Implementations::Path::Behavior {

void FightBehavior::CheckContent(platform::ContentChecks& checks) const {
    if (!_playerController) {
        checks.Problem("_playerController", "the fight needs the vehicle it stops");
    }
    for (std::size_t i = 0; i < _enemiesCounter.size(); ++i) {
        if (!_enemiesCounter[i]) {
            checks.Problem(platform::ContentChecks::Entry("_enemiesCounter", i), "empty fight group");
        }
    }
}

void FightBehavior::Execute(StepDone callback) {
    platform::Object& owner = callback.Owner();
    Fight(owner, *this, std::move(callback)).Forget();
}

platform::Task FightBehavior::Fight(platform::Object& /*owner*/, FightBehavior& step, StepDone done) {
    // A throw in here fails this flow alone: `done` is then never called, and the route stays at
    // this step.
    if (!step._playerController) {
        throw std::runtime_error("FightBehavior has no vehicle");
    }
    for (std::size_t i = 0; i < step._enemiesCounter.size(); ++i) {
        const EnemyControllers::EnemyCounter* group = step._enemiesCounter[i].get();
        if (group == nullptr) {
            throw std::runtime_error("fight group " + std::to_string(i) + " of spot " +
                                     std::to_string(step._spotNumber) + " is missing");
        }
        // With no enemies in any group the vehicle keeps its speed and state. For groups of 0 and
        // 3 bodies, the second one stops it.
        if (!group->bodies.empty()) {
            Characters::PlayerController& vehicle = *step._playerController.get();
            vehicle.newSpeed = 0.0f;
            vehicle.SetState(std::make_unique<Characters::States::CharacterIdleBehavior>());
        }
    }
    step._signalBus->Fire(Game::StartFightSignal{step._spotNumber, false});
    for (const auto& group : step._enemiesCounter) {
        // The lambda keeps the address of the handle, not of the counter, so each test sees
        // whether the group still exists.
        const auto* handle = &group;
        // The test runs inside the scheduler, so it only ends the wait; a group
        // that went away is this flow's fault, raised where the flow can log it.
        co_await platform::WaitWhile([handle] {
            const EnemyControllers::EnemyCounter* counter = handle->get();
            return counter != nullptr && !counter->bodies.empty();
        });
        if (!group) {
            throw std::runtime_error("a fight group went away before it was cleared");
        }
    }
    // This goes out even when `_dontStopFight` leaves out the closing signal.
    step._signalBus->Fire(Game::CanShootSignal{false});
    if (!step._dontStopFight) {
        step._signalBus->Fire(Game::StartFightSignal{step._spotNumber, true});
    }
    // Looked up again because the waits may have spanned many frames; a vehicle that is gone or
    // dead leaves `done` uncalled.
    const Characters::PlayerController* vehicle = step._playerController.get();
    if (vehicle != nullptr && !vehicle->isDead()) {
        done();
    }
}

}  // namespace Implementations::Path::Behavior
