#include "player/States/CharacterMoveBehavior.h"

#include "player/PlayerController.h"

#include "platform/animation/Animator.h"
#include "platform/tasks/Waits.h"

namespace Implementations::Characters::States {

void CharacterMoveBehavior::Enter(ICharacter& character) {
    character.isMoving(true);
    if (platform::Animator* animator = character.animator()) {
        animator->SetBool(Moving, true);
    }
    ChangeSpeed(dynamic_cast<PlayerController&>(character)).Forget();
}

void CharacterMoveBehavior::Exit(ICharacter& /*character*/) {}

platform::Task CharacterMoveBehavior::ChangeSpeed(PlayerController& playerController) {
    // The direction is chosen once; the target and the moving flag are read
    // afresh at every step, and the ramp keeps its own running value.
    float current = playerController.FollowerSpeed();
    if (current < playerController.newSpeed) {
        while (current < playerController.newSpeed && playerController.isMoving()) {
            current += PlayerController::SpeedStep;
            playerController.SetFollowerSpeed(current);
            co_await platform::NextPhysicsStep();
        }
    } else {
        while (current > playerController.newSpeed && playerController.isMoving()) {
            current -= PlayerController::SpeedStep;
            playerController.SetFollowerSpeed(current);
            co_await platform::NextPhysicsStep();
        }
    }
}

}  // namespace Implementations::Characters::States
