#pragma once

#include <memory>

namespace platform {
class Animator;
}  // namespace platform

namespace Implementations::Characters {

class ICharacterState;

// The vehicle as its movement states see it.
class ICharacter {
public:
    virtual ~ICharacter() = default;

    virtual platform::Animator* animator() const = 0;
    virtual void animator(platform::Animator* value) = 0;
    virtual float moveSpeed() const = 0;
    virtual void moveSpeed(float value) = 0;
    virtual float health() const = 0;
    virtual void health(float value) = 0;
    virtual bool isDead() const = 0;
    virtual void isDead(bool value) = 0;
    virtual bool isMoving() const = 0;
    virtual void isMoving(bool value) = 0;
    // Leaves the current state and enters this one, which the character keeps.
    virtual void SetState(std::unique_ptr<ICharacterState> characterState) = 0;

protected:
    ICharacter() = default;
};

}  // namespace Implementations::Characters
