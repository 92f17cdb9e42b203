#pragma once

// What the machine gun needs of the aim controls.
namespace Implementations::Weapon {

// Whether the player holds the aim joystick.
class IAimInput {
public:
    virtual ~IAimInput() = default;
    virtual bool Pressed() const = 0;

protected:
    IAimInput() = default;
};

}  // namespace Implementations::Weapon
