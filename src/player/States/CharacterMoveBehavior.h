#pragma once

#include "player/ICharacterState.h"

#include "platform/tasks/Task.h"

#include <string_view>

namespace Implementations::Characters {
class PlayerController;
}  // namespace Implementations::Characters

namespace Implementations::Characters::States {

// Drives the vehicle: ramps the follower's speed by 0.2 per physics step
// toward the vehicle's newSpeed, from the side it starts on, until it reaches
// or passes it (by up to one step) or the vehicle stops moving.
class CharacterMoveBehavior final : public ICharacterState {
public:
    static constexpr std::string_view Moving = "IsMoving";

    void Enter(ICharacter& character) override;
    void Exit(ICharacter& character) override;

private:
    // Runs on by itself and belongs to the vehicle.
    static platform::Task ChangeSpeed(PlayerController& playerController);
};

}  // namespace Implementations::Characters::States
