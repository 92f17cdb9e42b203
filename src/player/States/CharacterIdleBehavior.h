#pragma once

#include "player/ICharacterState.h"

#include "platform/tasks/Task.h"

#include <string_view>

namespace Implementations::Characters {
class PlayerController;
}  // namespace Implementations::Characters

namespace Implementations::Characters::States {

// Stands the vehicle: ramps the follower's speed down by 0.2 per physics step
// and ends at exactly 0, or sooner once a move state has taken over.
class CharacterIdleBehavior final : public ICharacterState {
public:
    static constexpr std::string_view Moving = "IsMoving";

    void Enter(ICharacter& character) override;
    void Exit(ICharacter& character) override;

private:
    // Runs on by itself and belongs to the vehicle.
    static platform::Task ChangeSpeed(PlayerController& playerController);
};

}  // namespace Implementations::Characters::States
