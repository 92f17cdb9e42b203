#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"

#include <optional>

// The casts of the machine gun and the rocket launcher, behind one small face
// so tests can answer them; the game binds PhysicsCastQueries.
namespace Implementations::Weapon {

// The nearest thing a cast found.
struct CastHit {
    platform::Handle<platform::GameObject> object;  // the hit collider's object (its tag decides)
    platform::Vector3 point{0.0f, 0.0f, 0.0f};
};

// Ray and sphere casts that ignore triggers and do not report a collider they start inside.
class ICastQueries {
public:
    static constexpr platform::LayerMask DefaultCastLayers = platform::Layers::DefaultCastLayers;
    // "Unlimited": a large finite distance.
    static constexpr float Infinity = platform::Physics::Infinity;

    virtual ~ICastQueries() = default;
    virtual std::optional<CastHit> Raycast(platform::Vector3 origin, platform::Vector3 direction, float maxDistance,
                                           platform::LayerMask layerMask) = 0;
    virtual std::optional<CastHit> SphereCast(platform::Vector3 origin, float radius, platform::Vector3 direction,
                                              float maxDistance, platform::LayerMask layerMask) = 0;

protected:
    ICastQueries() = default;
};

// The casts of the running world's physics.
class PhysicsCastQueries final : public ICastQueries {
public:
    std::optional<CastHit> Raycast(platform::Vector3 origin, platform::Vector3 direction, float maxDistance,
                                   platform::LayerMask layerMask) override;
    std::optional<CastHit> SphereCast(platform::Vector3 origin, float radius, platform::Vector3 direction,
                                      float maxDistance, platform::LayerMask layerMask) override;
};

}  // namespace Implementations::Weapon
