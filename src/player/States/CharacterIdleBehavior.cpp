/*
 * Brings the vehicle to rest: entering clears the moving flag and the animator's bool, then starts
 * a coroutine that lowers the follower's speed once per physics step. Exit does not stop it; the
 * coroutine ends when the speed is used up or the flag is set again.
 */
#include "player/States/CharacterIdleBehavior.h"

#include "player/PlayerController.h"

#include "platform/animation/Animator.h"
#include "platform/tasks/Waits.h"

namespace Implementations::Characters::States {

void CharacterIdleBehavior::Enter(ICharacter& character) {
    // Must precede ChangeSpeed, whose loop ends at once if the flag is still set.
    character.isMoving(false);
    if (platform::Animator* animator = character.animator()) {
        animator->SetBool(Moving, false);
    }
    // The states only ever drive the player's vehicle.
    ChangeSpeed(dynamic_cast<PlayerController&>(character)).Forget();
}

void CharacterIdleBehavior::Exit(ICharacter& /*character*/) {}

platform::Task CharacterIdleBehavior::ChangeSpeed(PlayerController& playerController) {
    float current = playerController.FollowerSpeed();
    while (true) {
        if (current <= 0.0f || playerController.isMoving()) {
            playerController.SetFollowerSpeed(0.0f);
            co_return;
        }
        current -= PlayerController::SpeedStep;
        playerController.SetFollowerSpeed(current);
        co_await platform::NextPhysicsStep();
    }
}

}  // namespace Implementations::Characters::States
