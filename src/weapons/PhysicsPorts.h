#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"

#include <limits>
#include <optional>

// What the weapons need of the physics world: the casts of the gun and the
// launcher, and the trigger spheres of blasts. Each is the smallest face the
// weapons use, so the physics world's queries and colliders can stand behind it.
namespace Implementations::Weapon {

// The nearest thing a cast found.
struct CastHit {
    platform::Handle<platform::GameObject> object;  // the hit collider's object (its tag decides)
    platform::Vector3 point{0.0f, 0.0f, 0.0f};
};

// Ray and sphere casts that ignore triggers and do not report a collider they start inside.
class ICastQueries {
public:
    // Every layer but the one that casts ignore.
    static constexpr int DefaultCastLayers = ~(1 << 2);
    // "Unlimited": a large finite distance.
    static constexpr float Infinity = 1.0e6f;

    virtual ~ICastQueries() = default;
    virtual std::optional<CastHit> Raycast(platform::Vector3 origin, platform::Vector3 direction, float maxDistance,
                                           int layerMask) = 0;
    virtual std::optional<CastHit> SphereCast(platform::Vector3 origin, float radius, platform::Vector3 direction,
                                              float maxDistance, int layerMask) = 0;

protected:
    ICastQueries() = default;
};

// A trigger sphere whose radius changes at run time; enabling, disabling or
// growing it reports what it then overlaps as new contacts.
class ISphereTrigger : public platform::Component {
public:
    virtual float Radius() const = 0;
    virtual void SetRadius(float radius) = 0;
};

// A solid collider that casts can hit; switching it off takes it out of them.
class ISolidCollider : public platform::Component {};

}  // namespace Implementations::Weapon
