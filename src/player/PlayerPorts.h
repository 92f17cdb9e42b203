#pragma once

#include "platform/content/AssetReference.h"
#include "platform/core/Component.h"

#include <cstddef>

// What the vehicle needs of parts that live outside the player area: the
// follower that moves it along its route and the renderers whose materials
// show its damage. Each is the smallest face of that part the vehicle uses,
// so the route kit's follower or a renderer can stand behind it.
namespace Implementations::Characters {

// Moves its object along the level's route.
class IRouteFollower : public platform::Component {
public:
    // Units per second along the route; never negative.
    virtual float Speed() const = 0;
    // A negative speed is stored as 0.
    virtual void SetSpeed(float speed) = 0;
    // How far along the route, 0 at its start to 1 at its end.
    virtual double Progress() const = 0;
};

// A renderer whose materials the game swaps or tints.
class IMaterialRenderer : public platform::Component {
public:
    // Every slot of the renderer takes this material.
    virtual void SetMaterial(const platform::AssetReference& material) = 0;
    // Sets the alpha of this renderer's own copy of the material in `slot`,
    // keeping its colour; false when the renderer has no such slot.
    virtual bool SetMaterialAlpha(std::size_t slot, float alpha) = 0;
};

}  // namespace Implementations::Characters
