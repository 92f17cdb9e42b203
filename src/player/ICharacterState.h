#pragma once

namespace Implementations::Characters {

class ICharacter;

// A movement state of the vehicle. The route makes a fresh one for every change.
class ICharacterState {
public:
    virtual ~ICharacterState() = default;

    virtual void Enter(ICharacter& character) = 0;
    virtual void Exit(ICharacter& character) = 0;

protected:
    ICharacterState() = default;
};

}  // namespace Implementations::Characters
