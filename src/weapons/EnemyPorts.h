#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

// What the weapons need of the enemies: the faces of a soldier's hit bone, of
// its armour, of a vehicle or helicopter, and of the view test that makes a
// barrel a target. The enemies' own components stand behind them.
namespace Implementations::Weapon {

// A soldier's hit bone (collider tag "Enemy").
class IEnemyBoneTarget : public platform::Component {
public:
    // Damage to the bone's body; `direction` pushes the bone, scaled by `multiply`.
    virtual void GetDamage(int damage, platform::Vector3 direction, float multiply) = 0;
    virtual bool IsHeadBone() const = 0;
    // The body this bone belongs to, which tells two bones of one soldier apart
    // from two soldiers; null when it is gone.
    virtual platform::Component* Body() const = 0;
    virtual bool BodyIsDead() const = 0;
};

// An enemy car, armed vehicle, tank (tag "EnemyCar") or helicopter (tag "Helicopter").
class IEnemyVehicleTarget : public platform::Component {
public:
    virtual bool IsDead() const = 0;
    // A hit with a fresh hit record.
    virtual void GetDamage(int damage) = 0;
};

// A soldier's breakable armour (tag "Armor").
class IArmorTarget : public platform::Component {
public:
    virtual void GetDamage(int damage) = 0;
};

// The view test that makes an object a target of the machine gun while it is in view.
class IShootingTarget : public platform::Component {
public:
    // Switches the test on or off.
    virtual void Activator(bool active) = 0;
    // Sends the "no longer in view" this test owes, if it last said "in view".
    virtual void DisactiveShoot() = 0;
};

}  // namespace Implementations::Weapon
